// Every window of the program, opened as a user opens it: each underlined letter reaches its
// control, and the window fits a 1366x768 laptop screen under a title bar and a panel.

#include "common/Reloj.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/BaseMdb.h"
#include "db/Consultas.h"
#include "db/createdb.h"
#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/FrmDedPercepciones.h"
#include "declarations/screens/FrmDedPercepcionesAnuladas.h"
#include "declarations/screens/FrmDedRetenciones.h"
#include "declarations/screens/FrmDedRetencionesAnuladas.h"
#include "declarations/screens/FrmDedSaldosFavor.h"
#include "declarations/screens/FrmModifSecuen.h"
#include "declarations/screens/frmDDJJCopiar.h"
#include "forms_output/MotorInforme.h"
#include "forms_output/screens/frmImpresion.h"
#include "import_export/clsImport.h"
#include "import_export/screens/FrmImpExpOpciones.h"
#include "import_export/screens/frmImpExp.h"
#include "import_export/screens/frmImpExpDet.h"
#include "liquidation/screens/FrmDJLiquidacion.h"
#include "liquidation/screens/FrmPagosParciales.h"
#include "liquidation/screens/FrmVolMultas.h"
#include "liquidation/screens/FrmVolPagosACuenta.h"
#include "liquidation/screens/FrmVolanteInteres.h"
#include "presentation/ClsFileDisk.h"
#include "presentation/screens/frmGenerar.h"
#include "programa/screens/frmDatosEmp.h"
#include "programa/screens/frmPrincipal.h"
#include "register/screens/FrmEmpClieProv.h"
#include "register/screens/FrmEmpFirmante.h"
#include "register/screens/FrmEmpGenerales.h"
#include "register/screens/FrmEmpSucursales.h"
#include "register/screens/frmDomicilios.h"
#include "register/screens/ucnDom.h"
#include "shell/ClsArbol.h"
#include "shell/Contexto.h"
#include "support/CarpetaPrueba.h"
#include "ui_kit/ContextosAyuda.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/frmAyuda.h"
#include "ui_kit/frmReloj.h"
#include "ui_kit/frmXAcercaDe.h"
#include "ui_kit/frmXCerrando.h"
#include "ui_kit/frmXInicioMensaje.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every Sql statement binds this value to its single placeholder.
const QString Agente = QStringLiteral("30712345671");

// The room a window has on a 1366x768 screen under a title bar (~30) and a desktop panel (~40).
constexpr int AnchoUtil = 1366;
// 768 - 30 - 40 = 698 pixels of height left for a window.
constexpr int AltoUtil = 768 - 30 - 40;

// A local database with the agent's general data and signer, a subject, and a retention
// declaration of March 2005 as the current one: every window has something to show.
class Entorno {
public:
    // Each set-up step returns an error text that must be empty. The steps are: create or migrate
    // the local database from the catalogue, open it into the shared connection, and attach the
    // catalogue.
    Entorno() : ctx(mensajes) {
        EXPECT_TRUE(createdb::CrearMigrarBase(carpeta.Catalogo(), carpeta.BaseLocal(), mensajes));
        EXPECT_TRUE(BaseMdb::Abrir(carpeta.BaseLocal(), ctx.Base).isEmpty());
        EXPECT_TRUE(createdb::VinculoTodo(ctx.Base, carpeta.Catalogo()).isEmpty());
        ctx.Zaho.Cuit = Agente;
        ctx.Zaho.Descripcion = QStringLiteral("Molinos del Sur S.A.");
        // Windows that read the date through Reloj all see 8 April 2005 at 10:00, just after the
        // March period.
        Reloj::Fijar(QDateTime(QDate(2005, 4, 8), QTime(10, 0)));
        Sql("insert into DJDatos (CUIT, CodDJ, \"Año\", mes, Secuencia, TipoDJ, FCreacion, "
            "SinMovimiento) values (?, 5, 2005, 3, 0, 1, '2005-04-01', 0)");
        Sql("insert into EmpGenerales (CUIT, CodDJ, CodTipoAgente, SedeDependencia, "
            "NroInscripcionRetencion, NroInscripcionPercepcion, FirApellido, FirNombre, "
            "FirCaracterDe, FirTipoDocumento, FirNroDocumento, FirCUIT) values (?, 0, 3, 1, "
            "'901234567', '907654321', 'Pérez', 'Ana', 5, 1, '20111222', '27201112223')");
        Sql("insert into EmpProClie (CUIT, CodDJ, CodClieProv, ApellidoYNombre, CuitProv, "
            "SituacionIB, NroIB, EsConvenio) values (?, 0, 1, 'Sujeto', '20333333334', 0, "
            "'12345678', 0)");
        // Makes the inserted declaration 5 current and loads its year, month and type into the
        // system.
        ctx.Sistema.CodDJ = 5;
        ctx.Sistema.CargarDJDesdeCodDJ();
        // Messages from set-up are discarded, so a test sees only what its window reports.
        mensajes.Limpiar();
    }
    // Sets the clock back with a null QDateTime, so the fixed date is not left for later tests.
    ~Entorno() { Reloj::Fijar({}); }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    // Each statement must contain exactly one placeholder, because only the agent's CUIT is bound.
    void Sql(const char* sql) { Consultas::Ejecutar(ctx.Base, QString::fromUtf8(sql), {Agente}); }

    // What a window borrows for its life (a tree, a file writer, an address control).
    template <class T, class... A> T& Guardar(A&&... args) {
        // A shared_ptr<void> made from a shared_ptr<T> keeps T's deleter, so each stored object is
        // destroyed with its own destructor.
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        guardados.push_back(p);
        return *p;
    }

    clsMsgBoxGrabado mensajes;
    CarpetaPrueba carpeta;
    Contexto ctx;
    // Declared last, so it is destroyed first, before the context its objects may refer to.
    std::vector<std::shared_ptr<void>> guardados;
};

// One entry per window: the name used for the test and a factory that builds the window on a
// prepared environment.
struct Pantalla {
    const char* nombre;
    std::function<std::unique_ptr<QWidget>(Entorno&)> crear;
};

// For windows whose constructor takes only the context.
template <class P> Pantalla De(const char* nombre) {
    return {nombre, [](Entorno& e) { return std::make_unique<P>(e.ctx); }};
}

// A failing case names its window, not the bytes of its factory.
void PrintTo(const Pantalla& p, std::ostream* os) {
    *os << p.nombre;
}

// Built once on first use. The parameterised suite below reads it when the tests are registered.
const std::vector<Pantalla>& Pantallas() {
    static const std::vector<Pantalla> todas = {
        De<FrmEmpGenerales>("FrmEmpGenerales"),
        De<FrmEmpFirmante>("FrmEmpFirmante"),
        De<FrmEmpClieProv>("FrmEmpClieProv"),
        De<FrmEmpSucursales>("FrmEmpSucursales"),
        {"frmDomicilios",
         [](Entorno& e) { return std::make_unique<frmDomicilios>(e.Guardar<ucnDom>()); }},
        {"FrmDDJJ",
         [](Entorno& e) {
             // The tree is kept in the environment because the window holds it by reference for
             // its whole life.
             return std::make_unique<FrmDDJJ>(e.ctx, e.Guardar<ClsArbol>(e.ctx.Sistema));
         }},
        De<frmDDJJCopiar>("frmDDJJCopiar"),
        De<FrmDedRetenciones>("FrmDedRetenciones"),
        De<FrmDedRetencionesAnuladas>("FrmDedRetencionesAnuladas"),
        De<FrmDedPercepciones>("FrmDedPercepciones"),
        De<FrmDedPercepcionesAnuladas>("FrmDedPercepcionesAnuladas"),
        De<FrmDedSaldosFavor>("FrmDedSaldosFavor"),
        De<FrmModifSecuen>("FrmModifSecuen"),
        De<FrmDJLiquidacion>("FrmDJLiquidacion"),
        De<FrmVolanteInteres>("FrmVolanteInteres"),
        De<FrmVolMultas>("FrmVolMultas"),
        De<FrmVolPagosACuenta>("FrmVolPagosACuenta"),
        De<FrmPagosParciales>("FrmPagosParciales"),
        {"frmImpresion",
         [](Entorno& e) {
             auto& motor = e.Guardar<MotorInforme>();
             // The report definition comes from the source folder named at build time.
             motor.FijarArchivoInforme(QStringLiteral(KESTAL_FUENTES "/reports/pacuenta.rpt"));
             return std::make_unique<frmImpresion>(motor, e.mensajes);
         }},
        {"frmGenerar",
         [](Entorno& e) {
             auto& disco = e.Guardar<ClsFileDisk>(e.mensajes);
             disco.InicializarPestañas(true, true, true);
             return std::make_unique<frmGenerar>(e.ctx, disco);
         }},
        {"frmImpExp",
         [](Entorno& e) {
             auto v = std::make_unique<frmImpExp>(e.ctx, e.Guardar<clsImport>(e.ctx.Sistema, 1));
             v->Inicio(3, {1});
             return v;
         }},
        {"frmImpExpDet",
         [](Entorno& e) {
             auto v = std::make_unique<frmImpExpDet>(e.ctx);
             v->Inicio(false, 1, 1, QStringLiteral("Configuración de Estándar de Retenciones"));
             return v;
         }},
        {"FrmImpExpOpciones", [](Entorno&) { return std::make_unique<FrmImpExpOpciones>(); }},
        De<frmDatosEmp>("frmDatosEmp"),
        {"frmPrincipal",
         [](Entorno& e) { return std::make_unique<frmPrincipal>(e.ctx, e.Guardar<a_c_graph>()); }},
        {"frmAyuda",
         [](Entorno&) {
             frmAyuda::FijarCarpeta(QStringLiteral(KESTAL_FUENTES "/help"));
             // The returned window is adopted, so the test deletes it in TearDown like every other
             // window.
             return std::unique_ptr<QWidget>(frmAyuda::Mostrar(ContextosAyuda::Principal));
         }},
        {"frmReloj", [](Entorno&) { return std::make_unique<frmReloj>(); }},
        {"frmXAcercaDe", [](Entorno&) { return std::make_unique<frmXAcercaDe>(); }},
        {"frmXCerrando", [](Entorno&) { return std::make_unique<frmXCerrando>(QIcon()); }},
        {"frmXInicioMensaje",
         [](Entorno&) {
             return std::make_unique<frmXInicioMensaje>(QStringLiteral("Un aviso de inicio."), 0);
         }},
    };
    return todas;
}

// Each test gets a fresh environment and window. SetUp shows and activates the window and waits
// until it is active, so key clicks reach it. A failed wait stops the test.
class TodasLasPantallas : public ::testing::TestWithParam<Pantalla> {
protected:
    void SetUp() override {
        pantalla = GetParam().crear(entorno);
        pantalla->show();
        pantalla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    }
    // Destroys the window explicitly, before the environment and the objects it borrowed from
    // there.
    void TearDown() override { pantalla.reset(); }

    Entorno entorno;
    std::unique_ptr<QWidget> pantalla;
};

// The widget that takes the focus for `w`: itself or the end of its focus proxies.
QWidget* DestinoFoco(QWidget* w) {
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Used in failure messages as the class name followed by the object name, or "(nadie)" for a null
// widget.
std::string Nombre(const QWidget* w) {
    if (!w) return "(nadie)";
    return (w->metaObject()->className() + QStringLiteral(" ") + w->objectName()).toStdString();
}

TEST_P(TodasLasPantallas, CadaLetraSubrayadaLlevaASuControl) {
    const QList<QLabel*> etiquetas = pantalla->findChildren<QLabel*>();
    // How many shortcuts share each letter: Qt hands a shared letter to each in turn.
    QHash<QKeySequence, int> usos;
    // Only visible widgets whose text has an "&" letter are counted. Labels and buttons are both
    // counted because both register a shortcut for the letter.
    const auto contar = [&usos](QWidget* w, const QString& texto) {
        const QKeySequence letra = QKeySequence::mnemonic(texto);
        if (!letra.isEmpty() && w->isVisible()) ++usos[letra];
    };
    for (QWidget* w : pantalla->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            contar(l, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            contar(b, b->text());
    }

    int probadas = 0;
    for (QLabel* etiqueta : etiquetas) {
        const QKeySequence letra = QKeySequence::mnemonic(etiqueta->text());
        // Labels without a shortcut letter are skipped.
        if (letra.isEmpty()) continue;
        const std::string donde = etiqueta->text().toStdString();
        QWidget* compañero = etiqueta->buddy();
        // A label with a shortcut letter must have a buddy, or the letter leads nowhere.
        ASSERT_NE(compañero, nullptr) << donde << " no tiene control";
        // A label only moves the focus to a buddy that accepts it itself.
        EXPECT_NE(compañero->focusPolicy(), Qt::NoFocus) << donde << " -> " << Nombre(compañero);
        QWidget* destino = DestinoFoco(compañero);
        EXPECT_NE(destino->focusPolicy(), Qt::NoFocus) << donde << " -> " << Nombre(destino);
        // The buddy and focus-proxy checks above still apply to hidden labels, but only visible
        // ones are pressed.
        if (!etiqueta->isVisible() || !destino->isVisibleTo(pantalla.get())) continue;

        // A control disabled until the user edits is enabled for the keystroke.
        for (QWidget* w = destino; w && w != pantalla.get(); w = w->parentWidget())
            if (!w->isEnabled()) w->setEnabled(true);
        // Every press sequence starts with the window itself holding the focus.
        pantalla->setFocus();
        const int veces = std::max(1, usos.value(letra));
        // A letter shared by three visible shortcuts can need up to three Alt presses as Qt cycles
        // through them. The loop stops as soon as the focus reaches the target.
        for (int i = 0; i < veces && QApplication::focusWidget() != destino; ++i)
            QTest::keyClick(pantalla.get(), Qt::Key(letra[0].key()), Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), destino)
            << letra.toString().toStdString() << " (" << donde << ") deja el foco en "
            << Nombre(QApplication::focusWidget());
        ++probadas;
    }
    // The number of labels actually pressed goes into the test report.
    RecordProperty("etiquetas_probadas", probadas);
}

// All five sizes must fit within 1366 by 698: the minimum size hint, the minimum size, the size
// hint, the size on opening, and the size with the frame.
TEST_P(TodasLasPantallas, CabeEnUnaPantallaDe1366x768) {
    const auto cabe = [](QSize s, const char* que) {
        EXPECT_LE(s.width(), AnchoUtil) << que;
        EXPECT_LE(s.height(), AltoUtil) << que;
    };
    cabe(pantalla->minimumSizeHint(), "tamaño mínimo sugerido");
    cabe(pantalla->minimumSize(), "tamaño mínimo");
    cabe(pantalla->sizeHint(), "tamaño sugerido");
    cabe(pantalla->size(), "tamaño al abrir");
    // The frame geometry includes the title bar and borders the window manager adds.
    cabe(pantalla->frameGeometry().size(), "tamaño con el marco");
}

// The empty prefix keeps test names short. Each case takes its window's name, so names are unique
// and made only of letters.
INSTANTIATE_TEST_SUITE_P(, TodasLasPantallas, ::testing::ValuesIn(Pantallas()),
                         [](const ::testing::TestParamInfo<Pantalla>& p) {
                             return std::string(p.param.nombre);
                         });

} // namespace
