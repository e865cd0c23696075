/*
 * Builds the address dialog from the field descriptors of the control's ClsDomicilios object. The
 * dialog holds a type choice, text boxes placed by the Celdas table, a "Sin Número" check beside
 * the number and a province list. Preparar must run before exec: it loads the provinces, takes the
 * backup copy and shows the owner's first address, or a new one. Aceptar validates and saves
 * through the same object and closes with accept. Cancelar only rejects and saves nothing.
 */
#include "register/screens/frmDomicilios.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "register/ClsDomicilios.h"
#include "register/screens/ucnDom.h"
#include "shell/ClsSistema.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVCbo.h"
#include "ui_kit/frmAyuda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {
// Where each text position sits in the data frame: row and column pair (0 left, 1 right),
// spanning both pairs when `ancho`.
struct Celda {
    // The descriptor position, which is also the index into `cajas` and `etiquetas` (arrays of 22,
    // so positions up to 21).
    int posicion;
    int fila;
    int par;
    bool ancho;
};

// Only these positions get a text box. `cajas` stays null for every other position, which the
// loops below check. Position 13 takes the left pair of row 7, and the province list fills its
// right pair.
constexpr Celda Celdas[] = {
    {2, 1, 0, false},  {3, 1, 1, false},  {5, 2, 0, false},  {6, 2, 1, false},  {7, 3, 0, false},
    {8, 3, 1, false},  {9, 4, 0, false},  {10, 4, 1, false}, {11, 5, 0, true},  {12, 6, 0, true},
    {13, 7, 0, false}, {15, 8, 0, false}, {16, 8, 1, false}, {20, 9, 0, false}, {21, 9, 1, false},
};

// A box as wide as its longest text, within sensible bounds.
int anchoPara(const QWidget* w, int longitud) {
    // For example, length 10 gives 12 average character widths plus 12 pixels. A zero or negative
    // length counts as 4 characters, and anything above 32 counts as 32.
    const int caracteres = qBound(4, longitud, 32);
    return w->fontMetrics().averageCharWidth() * (caracteres + 2) + 12;
}
} // namespace

frmDomicilios::frmDomicilios(ucnDom& control, QWidget* parent)
    : QDialog(parent), datos(control.Datos()) {
    setObjectName(QStringLiteral("frmDomicilios"));
    setWindowTitle(datos.DescFormulario);
    setProperty(frmAyuda::Propiedad, ContextoAyuda);

    FraDatos = new QGroupBox(this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    auto* grilla = new QGridLayout(FraDatos);
    grilla->setHorizontalSpacing(8);

    FraTipo = new QGroupBox(QStringLiteral("Tipo:"), FraDatos);
    FraTipo->setObjectName(QStringLiteral("FraTipo"));
    OptFiscal = new QRadioButton(QStringLiteral("&Fiscal"), FraTipo);
    OptFiscal->setObjectName(QStringLiteral("OptFiscal"));
    OptOtro = new QRadioButton(QStringLiteral("&Otro"), FraTipo);
    OptOtro->setObjectName(QStringLiteral("OptOtro"));
    auto* filaTipo = new QHBoxLayout(FraTipo);
    filaTipo->addWidget(OptFiscal);
    filaTipo->addWidget(OptOtro);
    filaTipo->addStretch(1);
    // Shown only when the type is free to choose; a fixed type needs no choice.
    const CampoDom tipo = datos.Get_Campo(ClsDomicilios::PosTipo);
    FraTipo->setVisible(tipo.Visible && tipo.ValorFijo.isEmpty());
    grilla->addWidget(FraTipo, 0, 0, 1, 4);

    for (const Celda& c : Celdas) {
        const CampoDom campo = datos.Get_Campo(c.posicion);
        // The fallback keeps object names distinct. For example, position 7 with no field name
        // becomes "Campo7", with the box named "TxtCampo7".
        const QString nombre = campo.NombreCampo.isEmpty()
                                   ? QStringLiteral("Campo%1").arg(c.posicion)
                                   : campo.NombreCampo;
        auto* etiqueta = new QLabel(campo.Caption + QLatin1Char(':'), FraDatos);
        etiqueta->setObjectName(QStringLiteral("Lbl") + nombre);
        auto* caja = new QLineEdit(FraDatos);
        caja->setObjectName(QStringLiteral("Txt") + nombre);
        // A length of 0 or less means no limit beyond QLineEdit's default of 32767.
        caja->setMaxLength(campo.Longitud > 0 ? campo.Longitud : 32767);
        caja->setMinimumWidth(anchoPara(caja, campo.Longitud));
        // Numeric boxes accept only digits. Empty text is accepted as well, so whether a field is
        // required is left to Validar.
        if (campo.Tipo == CampoDom::Numerico)
            caja->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), caja));
        etiqueta->setBuddy(caja);
        etiqueta->setVisible(campo.Visible);
        caja->setVisible(campo.Visible);
        etiquetas[c.posicion] = etiqueta;
        cajas[c.posicion] = caja;

        // Each pair uses two grid columns, label then field: pair 0 uses columns 0–1 and pair 1
        // uses columns 2–3. A wide field spans columns 1 to 3.
        const int columna = c.par * 2;
        grilla->addWidget(etiqueta, c.fila, columna);
        if (c.posicion == ClsDomicilios::PosNumero) {
            // "Sin Número" sits beside the number it replaces.
            auto* numero = new QHBoxLayout;
            numero->addWidget(caja);
            ChkSinNumero = new QCheckBox(QStringLiteral("Sin Número"), FraDatos);
            ChkSinNumero->setObjectName(QStringLiteral("ChkSinNumero"));
            ChkSinNumero->setVisible(datos.Get_Campo(ClsDomicilios::PosSinNumero).Visible);
            numero->addWidget(ChkSinNumero);
            numero->addStretch(1);
            grilla->addLayout(numero, c.fila, columna + 1);
        } else if (c.ancho) {
            grilla->addWidget(caja, c.fila, columna + 1, 1, 3);
        } else {
            auto* celda = new QHBoxLayout;
            celda->addWidget(caja);
            celda->addStretch(1);
            grilla->addLayout(celda, c.fila, columna + 1);
        }
    }

    const CampoDom provincia = datos.Get_Campo(ClsDomicilios::PosProvincia);
    LblProvincia = new QLabel(provincia.Caption + QLatin1Char(':'), FraDatos);
    LblProvincia->setObjectName(QStringLiteral("LblProvincia"));
    CboProvincia = new TORVCbo(FraDatos);
    CboProvincia->setObjectName(QStringLiteral("CboProvincia"));
    CboProvincia->setMinimumWidth(anchoPara(CboProvincia, 20));
    LblProvincia->setBuddy(CboProvincia);
    LblProvincia->setVisible(provincia.Visible);
    CboProvincia->setVisible(provincia.Visible);
    grilla->addWidget(LblProvincia, 7, 2);
    grilla->addWidget(CboProvincia, 7, 3);
    // Column 3 absorbs the extra width, and the stretch on row 10 keeps the filled rows packed at
    // the top.
    grilla->setColumnStretch(3, 1);
    grilla->setRowStretch(10, 1);

    Bot = new TORVBot(this);
    Bot->setProperty(frmAyuda::Propiedad, ContextoAyudaBarra);
    Bot->setBot_Aceptar(true);
    Bot->setBot_Cancelar(true);
    // The one-address mode is always editing.
    Bot->setEstado(2);
    connect(Bot, &TORVBot::BotonAceptar, this, &frmDomicilios::Aceptar);
    connect(Bot, &TORVBot::BotonCancelar, this, &frmDomicilios::Cancelar);

    auto* principal = new QHBoxLayout(this);
    principal->addWidget(FraDatos, 1);
    principal->addWidget(Bot);

    // Tab follows the positions.
    QList<QWidget*> orden{OptFiscal, OptOtro};
    // Tab order walks positions 2 to Posiciones and skips any position without a control. Hidden
    // controls may be included, because Qt leaves invisible widgets out of the focus chain.
    for (int p = 2; p <= ClsDomicilios::Posiciones; ++p) {
        if (p == ClsDomicilios::PosSinNumero)
            orden << ChkSinNumero;
        else if (p == ClsDomicilios::PosProvincia)
            orden << CboProvincia;
        else if (cajas[p])
            orden << cajas[p];
    }
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

void frmDomicilios::Preparar() {
    // Messages and codes come from the system object: without it the window cannot work.
    if (!datos.ObjSistema)
        throw ErrorBase(QStringLiteral("El control de domicilios no está configurado"));
    // When the province field is hidden, its list is left unloaded.
    if (datos.Get_Campo(ClsDomicilios::PosProvincia).Visible) {
        CboProvincia->CargarRs(datos.Db,
                               QStringLiteral("select Codigo, Descripcion from Provincias"),
                               QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
    }
    // The backup first: it also undoes what an interrupted edit left, so the addresses listed
    // are the owner's own and a new owner starts with a new address and the default province.
    datos.TomarCopia();
    // Only the first of the owner's codes is shown; this window edits a single address.
    const QList<long> codigos = datos.CodigosDelDueño();
    if (codigos.isEmpty()) {
        Mostrar(datos.Nuevo());
    } else {
        Mostrar(datos.Leer(codigos.first()));
    }
    // Editar comes after Mostrar, because it enables each control by its descriptor after the
    // values are in place.
    Editar();
    adjustSize();
}

void frmDomicilios::Mostrar(const DomicilioEditado& d) {
    // The code is kept so that Valores sends the same address back to Guardar, or the code Nuevo
    // gave a new one.
    codigoActual = d.CodDomicilio;
    for (int p = 1; p <= ClsDomicilios::Posiciones; ++p)
        if (cajas[p]) cajas[p]->setText(d.Texto(p));
    (d.Fiscal ? OptFiscal : OptOtro)->setChecked(true);
    ChkSinNumero->setChecked(d.SinNumero);
    CboProvincia->SeleccionarPorCodigo(d.Provincia);
    // A fixed type is shown but cannot be changed.
    FraTipo->setEnabled(datos.Get_Campo(ClsDomicilios::PosTipo).ValorFijo.isEmpty());
}

void frmDomicilios::Editar() {
    FraDatos->setEnabled(true);
    for (int p = 1; p <= ClsDomicilios::Posiciones; ++p) {
        QWidget* w = ControlDe(p);
        // The type is left out here: its enablement is decided through FraTipo in Mostrar.
        if (w && p != ClsDomicilios::PosTipo) w->setEnabled(datos.Get_Campo(p).Editable);
    }
    // Focus goes to the first text-box position of Celdas, when that box exists.
    if (QWidget* calle = ControlDe(2)) calle->setFocus(Qt::OtherFocusReason);
}

QWidget* frmDomicilios::ControlDe(int posicion) const {
    // Returning the checked option sends a type failure's focus to the current choice.
    if (posicion == ClsDomicilios::PosTipo) return OptFiscal->isChecked() ? OptFiscal : OptOtro;
    if (posicion == ClsDomicilios::PosSinNumero) return ChkSinNumero;
    if (posicion == ClsDomicilios::PosProvincia) return CboProvincia;
    if (posicion < 1 || posicion > ClsDomicilios::Posiciones) return nullptr;
    return cajas[posicion];
}

DomicilioEditado frmDomicilios::Valores() const {
    DomicilioEditado d;
    d.CodDomicilio = codigoActual;
    for (int p = 1; p <= ClsDomicilios::Posiciones; ++p)
        if (cajas[p] && datos.Get_Campo(p).Visible) d.Textos[p] = cajas[p]->text();
    d.Fiscal = OptFiscal->isChecked();
    d.SinNumero = ChkSinNumero->isChecked();
    d.Provincia = CboProvincia->GetCodigoSeleccionado();
    return d;
}

QString frmDomicilios::TituloError() const {
    return datos.TituloMsnError.isEmpty() ? QStringLiteral("Atención:") : datos.TituloMsnError;
}

void frmDomicilios::Aceptar() {
    // Without the system object there is no message box to use, so the attempt is only logged and
    // the window stays open.
    if (!datos.ObjSistema) {
        qWarning("frmDomicilios: the address control is not set up");
        return;
    }
    clsMsgBox& mensaje = datos.ObjSistema->Mensaje();
    const DomicilioEditado d = Valores();
    try {
        const FallaDomicilio falla = datos.Validar(d);
        if (!falla.Valida()) {
            mensaje.Simple(falla.mensaje, clsMsgBox::Icono::Advertencia, TituloError());
            if (QWidget* w = ControlDe(falla.posicion)) w->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The saved code is kept in `codigoActual` before the window closes.
        codigoActual = datos.Guardar(d);
    } catch (const ErrorBase& e) {
        // A database error keeps the window open with the values as typed.
        mensaje.Simple(AccionSegura::Texto(QStringLiteral("No se pudo guardar el domicilio."),
                                           e.Descripcion()),
                       clsMsgBox::Icono::Advertencia);
        return;
    }
    // One address: saving ends the window.
    accept();
}

void frmDomicilios::Cancelar() {
    reject();
}
