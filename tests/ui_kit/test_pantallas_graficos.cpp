/*
 * Tests the a_c_graph helpers: enabling or disabling every control in a container with optional
 * clearing, centring a window on the screen or a child in its container, and tiling a picture at a
 * percentage of its size. The enabling tests build one Formulario whose group holds a control of
 * each standard kind, a nested frame, an exclusive button group, a composite with its own disabled
 * button, a property-only custom control, and the program's coded list and currency controls. One
 * line edit outside the group is the control sample. The tiling tests build tiny images pixel by
 * pixel and compare each resulting pixel, counting alpha 0 as uncovered.
 */
#include "ui_kit/TORVCbo.h"
#include "ui_kit/a_c_graph.h"
#include "ui_kit/ucnXCurrency.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

namespace {
// A control of the program's own kind: it publishes its contents as "Text".
class CampoPropio : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    // This is a plain QWidget, so the clearing test sees its text emptied only through the Text
    // property.
    QString Text() const { return texto; }
    void setText(const QString& t) { texto = t; }

private:
    QString texto;
};

// A composite control that manages its own parts, like a button bar with a disabled button.
class Botonera : public QWidget {
public:
    // Inactivo starts disabled. After the group is enabled again, Activo is expected enabled while
    // Inactivo stays disabled.
    Botonera()
        : Activo(new QPushButton("Guardar", this)), Inactivo(new QPushButton("Borrar", this)) {
        Inactivo->setEnabled(false);
    }
    QPushButton* Activo;
    QPushButton* Inactivo;
};

// ventana is declared first, so it exists when the initialisers below parent widgets to it, and it
// is destroyed last, deleting every child with it.
struct Formulario {
    QWidget ventana;
    QGroupBox* grupo = new QGroupBox("Datos", &ventana);
    QLineEdit* texto = new QLineEdit("abc", grupo);
    QTextEdit* notas = new QTextEdit("varias líneas", grupo);
    QSpinBox* entero = new QSpinBox(grupo);
    QDoubleSpinBox* importe = new QDoubleSpinBox(grupo);
    QCheckBox* marca = new QCheckBox("marca", grupo);
    QRadioButton* opcion1 = new QRadioButton("uno", grupo);
    QRadioButton* opcion2 = new QRadioButton("dos", grupo);
    QComboBox* lista = new QComboBox(grupo);
    QComboBox* editable = new QComboBox(grupo);
    QLabel* etiqueta = new QLabel("Etiqueta", grupo);
    QFrame* marco = new QFrame(grupo);
    QLineEdit* anidado = new QLineEdit("anidado", marco);
    QCheckBox* enGrupo = new QCheckBox("en grupo", marco);
    QCheckBox* otroEnGrupo = new QCheckBox("otro", marco);
    // Not a widget, so ventana does not own it; it is exclusive by default and lives as a plain
    // member.
    QButtonGroup exclusivo;
    CampoPropio* propio = new CampoPropio;
    Botonera* botonera = new Botonera;
    TORVCbo* provincia = new TORVCbo(grupo);
    ucnXCurrency* monto = new ucnXCurrency(grupo);
    QLineEdit* fuera = new QLineEdit("fuera", &ventana);

    Formulario() {
        propio->setParent(grupo);
        botonera->setParent(grupo);
        entero->setRange(0, 10);
        entero->setValue(5);
        importe->setValue(2.5);
        marca->setChecked(true);
        opcion2->setChecked(true);
        lista->addItems({"a", "b"});
        lista->setCurrentIndex(1);
        editable->setEditable(true);
        editable->addItems({"x", "y"});
        editable->setCurrentIndex(1);
        // Both boxes already have marco as parent; the group only adds exclusivity.
        exclusivo.addButton(enGrupo);
        exclusivo.addButton(otroEnGrupo);
        // Ticking enGrupo in the exclusive group leaves otroEnGrupo unticked.
        enGrupo->setChecked(true);
        propio->setText("propio");
        // Item 0 is the empty code, which clearing is expected to select.
        provincia->AgregarItem("", "(ninguna)");
        provincia->AgregarItem("16", "Valdora");
        provincia->SeleccionarPorCodigo("16");
    }

    // True only when every content set in the constructor survives; captions and the outside field
    // are not part of it.
    bool TodoLleno() const {
        return texto->text() == "abc" && notas->toPlainText() == "varias líneas" &&
               entero->value() == 5 && importe->value() == 2.5 && marca->isChecked() &&
               opcion2->isChecked() && lista->currentIndex() == 1 &&
               editable->currentText() == "y" && anidado->text() == "anidado" &&
               enGrupo->isChecked() && propio->Text() == "propio" &&
               provincia->GetCodigoSeleccionado() == "16";
    }
};
} // namespace

TEST(HabilitarControlesContenedor, DisablingWithClearingEmptiesEveryControlOfTheGroup) {
    Formulario f;
    a_c_graph::HabilitarControlesContenedor(f.grupo, false, true);

    EXPECT_FALSE(f.grupo->isEnabled());
    EXPECT_TRUE(f.texto->text().isEmpty());
    EXPECT_TRUE(f.notas->toPlainText().isEmpty());
    EXPECT_EQ(f.entero->value(), 0);
    // Both the value and the shown text are checked, so a box whose display did not follow its
    // value fails.
    EXPECT_EQ(f.entero->text(), "0");
    EXPECT_EQ(f.importe->value(), 0.0);
    EXPECT_FALSE(f.marca->isChecked());
    EXPECT_FALSE(f.opcion1->isChecked());
    // opcion1 and opcion2 share grupo as parent, which makes them auto-exclusive, and in Qt a
    // plain setChecked(false) does not untick the checked button of an auto-exclusive set or of an
    // exclusive group. The group must still be exclusive afterwards.
    EXPECT_FALSE(f.opcion2->isChecked()) << "an auto-exclusive option must be unticked too";
    EXPECT_FALSE(f.enGrupo->isChecked()) << "a box of an exclusive group must be unticked too";
    EXPECT_TRUE(f.exclusivo.exclusive());
    // A plain list ends with no item at all, while the editable one ends with empty text.
    EXPECT_EQ(f.lista->currentIndex(), -1);
    EXPECT_TRUE(f.editable->currentText().isEmpty());
    EXPECT_TRUE(f.anidado->text().isEmpty()) << "controls inside a frame of the group";
    EXPECT_TRUE(f.propio->Text().isEmpty());
    // A coded list selects its empty code rather than nothing at all.
    EXPECT_EQ(f.provincia->CboDatos()->currentIndex(), 0);
    EXPECT_EQ(f.provincia->GetCodigoSeleccionado(), "");
    // The currency control is read through its own Enabled() rather than isEnabled().
    EXPECT_FALSE(f.monto->Enabled()) << "its own Enabled follows the group";
    // Captions are not contents.
    EXPECT_EQ(f.etiqueta->text(), "Etiqueta");
    EXPECT_EQ(f.botonera->Activo->text(), "Guardar");
    // Outside the group nothing changes.
    EXPECT_EQ(f.fuera->text(), "fuera");
    EXPECT_TRUE(f.fuera->isEnabled());
}

TEST(HabilitarControlesContenedor, DisablingWithoutClearingOrEnablingKeepsContents) {
    Formulario f;
    a_c_graph::HabilitarControlesContenedor(f.grupo, false, false);
    EXPECT_FALSE(f.grupo->isEnabled());
    EXPECT_FALSE(f.anidado->isEnabled());
    EXPECT_TRUE(f.TodoLleno());

    // Clearing only happens when disabling.
    a_c_graph::HabilitarControlesContenedor(f.grupo, true, true);
    EXPECT_TRUE(f.TodoLleno());
    // Activo shows that enabling reaches the parts of the composite.
    for (QWidget* w : QList<QWidget*>{f.grupo, f.texto, f.anidado, f.lista, f.botonera->Activo})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(f.monto->Enabled());
    // A composite control keeps its own idea of which of its parts are usable.
    EXPECT_FALSE(f.botonera->Inactivo->isEnabled());
}

TEST(CentrarFormulario, CentresWindowsOnTheScreenAndChildrenInTheirContainer) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    QDialog ventana;
    ventana.resize(300, 200);
    a_c_graph::CentrarFormulario(&ventana);
    // For 300 x 200 the position is the area's origin plus half the spare width and height, using
    // integer division.
    EXPECT_EQ(ventana.pos(),
              QPoint(area.x() + (area.width() - 300) / 2, area.y() + (area.height() - 200) / 2));

    QDialog enorme;
    enorme.resize(area.width() + 200, area.height() + 100);
    a_c_graph::CentrarFormulario(&enorme);
    // Here the spare space is negative (-200 and -100), so a centred position would lie above and
    // left of the area; it is held at the area's top-left corner.
    EXPECT_EQ(enorme.pos(), area.topLeft()) << "its title bar stays on the screen";

    QFrame contenedor;
    contenedor.setFrameStyle(QFrame::Box | QFrame::Plain);
    contenedor.setLineWidth(3);
    contenedor.resize(400, 300);
    QWidget hijo(&contenedor);
    hijo.setGeometry(10, 20, 100, 50);
    // Without a container the child does not move.
    a_c_graph::CentrarFormulario(&hijo, nullptr);
    EXPECT_EQ(hijo.pos(), QPoint(10, 20)) << "a child with no container is left where it is";

    a_c_graph::CentrarFormulario(&hijo, &contenedor);
    // Inner area 394 x 294 starting at (3, 3).
    EXPECT_EQ(hijo.pos(), QPoint(3 + (394 - 100) / 2, 3 + (294 - 50) / 2));
}

namespace {
// Width is taken from the first row, so callers pass rows of equal length.
QImage Imagen(const QList<QList<QRgb>>& filas) {
    QImage img(filas.first().size(), filas.size(), QImage::Format_ARGB32);
    for (int y = 0; y < filas.size(); ++y)
        for (int x = 0; x < filas[y].size(); ++x)
            img.setPixel(x, y, filas[y][x]);
    return img;
}

// All opaque, so any pixel with alpha 0 in a result was covered by no tile.
const QRgb rojo = qRgb(255, 0, 0), azul = qRgb(0, 0, 255), verde = qRgb(0, 255, 0),
           negro = qRgb(0, 0, 0), blanco = qRgb(255, 255, 255), gris = qRgb(128, 128, 128);
} // namespace

TEST(DarMosaico, AtFullSizeCopiesTheTileUnscaledAcrossThePicture) {
    const QImage tesela = Imagen({{rojo, azul, verde}, {negro, blanco, gris}});
    // Seven columns hold two whole 3-wide tiles and one column of a third; five rows hold two
    // 2-high tiles and one row of a third.
    const QImage r = a_c_graph::DarMosaico(QPixmap::fromImage(tesela), 7, 5, 100).toImage();
    ASSERT_EQ(r.size(), QSize(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(r.pixel(x, y), tesela.pixel(x % 3, y % 2)) << x << "," << y;
}

TEST(DarMosaico, ScaledTilesSitAtPositionsRoundedHalfToEven) {
    // Half size: each 2 x 2 block of the tile becomes one pixel.
    const QImage cuadrantes = Imagen({{rojo, rojo, azul, azul},
                                      {rojo, rojo, azul, azul},
                                      {verde, verde, negro, negro},
                                      {verde, verde, negro, negro}});
    // The 4 x 4 tile becomes 2 x 2, so the 6 x 6 picture holds three tiles each way, and pixel (x,
    // y) is esperado[y % 2][x % 2].
    const QImage mitad = a_c_graph::DarMosaico(QPixmap::fromImage(cuadrantes), 6, 6, 50).toImage();
    ASSERT_EQ(mitad.size(), QSize(6, 6));
    const QRgb esperado[2][2] = {{rojo, azul}, {verde, negro}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(mitad.pixel(x, y), esperado[y % 2][x % 2]) << x << "," << y;

    // 150 % of a 3-pixel tile is 4.5: tiles 4 wide at 0, 4.5→4, 9, 13.5→14, 18, leaving the
    // columns 8 and 13 uncovered. A red first column marks where each tile starts.
    const QImage tira = Imagen({{rojo, azul, azul}});
    const QImage r = a_c_graph::DarMosaico(QPixmap::fromImage(tira), 20, 1, 150).toImage();
    ASSERT_EQ(r.size(), QSize(20, 1));
    std::string visto;
    for (int x = 0; x < 20; ++x) {
        const QRgb p = r.pixel(x, 0);
        // A blended colour from scaling would show as '?', so the string also shows that each tile
        // keeps its pure colours.
        visto += qAlpha(p) == 0 ? 'T' : p == rojo ? 'R' : p == azul ? 'B' : '?';
    }
    // The tile at 18 is cut to two columns by the width of 20.
    EXPECT_EQ(visto, "RBBBRBBBTRBBBTRBBBRB");
}

TEST(DarMosaico, DegenerateInputGivesAnEmptyPictureOfTheSize) {
    struct Caso {
        QPixmap imagen;
        int ancho, alto;
        double porcentaje;
        QSize tam;
    };
    QPixmap uno(1, 1);
    uno.fill(Qt::red);
    // A null picture or 0 % gives a fully transparent picture of the requested size. A width of
    // zero or less gives 0 x 0 even though the height is 4.
    const QList<Caso> casos = {
        {QPixmap(), 5, 4, 100, QSize(5, 4)},
        {uno, 5, 4, 0, QSize(5, 4)},
        {uno, 0, 4, 100, QSize(0, 0)},
        {uno, -3, 4, 100, QSize(0, 0)},
    };
    for (const Caso& c : casos) {
        const QPixmap r = a_c_graph::DarMosaico(c.imagen, c.ancho, c.alto, c.porcentaje);
        EXPECT_EQ(r.size(), c.tam);
        const QImage img = r.toImage();
        // For the 0 x 0 cases these loops never run, so only the size is checked.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                EXPECT_EQ(qAlpha(img.pixel(x, y)), 0);
    }
}

#include "test_pantallas_graficos.moc"
