/*
 * Drives the frmGenerar screen over a ClsFileDisk set up as in the delivery tests, but with a
 * script that copies its input unchanged after its 20-byte marker. InicializarPestañas decides
 * which tabs show. Clicking a panel or calling ElegirMedio picks the medium, and Aceptar or the
 * TORVBot button delivers through the disk object. Closing the screen removes the body. The last
 * test reaches the modal screen opened by frmGenerar::GenerarDJ through a timer.
 */
#include "EntornoPresentacion.h"

#include "presentation/ClsFileDisk.h"
#include "presentation/ClsGenerarDJ.h"
#include "presentation/GrabadorRegistros.h"
#include "presentation/screens/frmGenerar.h"
#include "ui_kit/TORVBot.h"
#include "ui_kit/TORVDir.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class PantallaGenerar : public EntornoPresentacion {
protected:
    void SetUp() override {
        EntornoPresentacion::SetUp();
        const QString cifrador = dir.filePath("cifrador_prueba");
        QFile f(cifrador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Unlike the delivery tests' script, this one neither checks /E nor changes case, so the
        // body appears as written.
        f.write("#!/bin/sh\n{ printf 'CABECERA-DEL-CIFRADO'; cat \"$2\"; } > \"$3\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        disco.ProgramaCifrador = cifrador;
        disco.LimpiarNombreArchivos();
        disco.InicializarNombreArchivos("F5475", "123456");
        disco.objPasar = [this] {
            GrabadorRegistros g(disco.ColecTemp1.at(0), [this] { disco.SumarCantRegistros(1); });
            g.GrabarRegistro("01cuerpo");
            g.Cerrar();
        };
        destino = dir.filePath("destino");
        QDir().mkpath(destino);
    }

    QTemporaryDir dir;
    QString destino;
    // mensajes belongs to the base fixture, so it already exists when disco is constructed with
    // it.
    ClsFileDisk disco{mensajes};
};

TEST_F(PantallaGenerar, SoloInternetMuestraUnaPestañaYSuPanel) {
    // Only the third medium is enabled.
    disco.InicializarPestañas(false, false, true);
    disco.GenerarDiskette();
    frmGenerar f(ctx, disco);
    f.show();
    ASSERT_EQ(f.Pestañas->count(), 1);
    EXPECT_EQ(f.Pestañas->tabData(0).toString(), "GB64");
    // The single tab still reports medium 2: MedioElegido gives the medium's number, not the tab's
    // position.
    EXPECT_EQ(f.MedioElegido(), 2);
    EXPECT_FALSE(f.PanelesOpcion[0]->isVisible());
    EXPECT_FALSE(f.PanelesOpcion[1]->isVisible());
    EXPECT_TRUE(f.PanelesOpcion[2]->isVisible());
    EXPECT_FALSE(f.FraUnidad->isVisible());
    EXPECT_TRUE(f.DirDestino->isVisible());
    EXPECT_EQ(f.windowTitle(), "Generar Disquete / CD / Archivo ");
}

TEST_F(PantallaGenerar, CdEntregaEnLaCarpetaElegidaYAlCerrarBorraElCuerpo) {
    disco.InicializarPestañas(true, true, true);
    disco.GenerarDiskette();
    const QString cuerpo = disco.ColecTemp1.at(0);
    frmGenerar f(ctx, disco);
    f.show();
    EXPECT_EQ(f.MedioElegido(), 0);
    EXPECT_TRUE(f.FraUnidad->isVisible());
    // A click on the CD panel chooses that medium; the drive frame goes away.
    QTest::mouseClick(f.PanelesOpcion[1], Qt::LeftButton);
    EXPECT_EQ(f.MedioElegido(), 1);
    EXPECT_FALSE(f.FraUnidad->isVisible());
    f.DirDestino->setPath(destino);

    f.Bot->HacerOperacion(TORVBot::Presionar, TORVBot::Aceptar);
    EXPECT_EQ(Leer(QDir(destino).filePath("123456F5475.dat")),
              "HEAD10 01 01 000001\nHEAD10 01 01 000001\n01cuerpo\n");
    EXPECT_EQ(mensajes.Ultimo(), "El proceso finalizó correctamente.");
    // After a delivery the progress display is reset and Aceptar is offered again for another
    // delivery.
    EXPECT_EQ(f.BarraProgreso->value(), 0);
    EXPECT_EQ(f.LblPanelValor->text(), "%0");
    EXPECT_TRUE(f.Bot->BotonDe(TORVBot::Aceptar)->isVisible());
    EXPECT_TRUE(QFile::exists(cuerpo));

    // Cancelar hides the screen, and the body is removed with it.
    f.Bot->HacerOperacion(TORVBot::Presionar, TORVBot::Cancelar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFile::exists(cuerpo));
}

TEST_F(PantallaGenerar, DisketteSinUnidadExtraibleVaAVolumenesEnLaCarpeta) {
    disco.InicializarPestañas(true, true, true);
    disco.GenerarDiskette();
    frmGenerar f(ctx, disco);
    // An empty drive list leaves a single combo entry and shows the folder chooser, so the
    // diskette medium writes volumes into that folder.
    f.CargarUnidades({});
    f.show();
    ASSERT_EQ(f.MedioElegido(), 0);
    EXPECT_EQ(f.CboUnidad->count(), 1);
    EXPECT_TRUE(f.DirDestino->isVisible());
    f.DirDestino->setPath(destino);
    f.Aceptar();
    EXPECT_TRUE(Leer(QDir(destino).filePath("Disquete 01/123456F5475.dat"))
                    .startsWith("HEAD10 01 01 000001\n"));
    EXPECT_EQ(mensajes.Ultimo(), "El proceso finalizó correctamente.");
}

// The liquidation screen's Generar: the waiting window writes the body, then this screen
// delivers it with the program's own encryption program.
TEST_F(PantallaGenerar, GenerarDJEscribeElCuerpoYLoEntregaDesdeLaPantalla) {
    const QString dist = qEnvironmentVariableIsSet("KESTAL_DIST")
                             ? qEnvironmentVariable("KESTAL_DIST")
                             : QStringLiteral(KESTAL_DIST);
    // The built program and the agency's public key are copied into the test's program folder; a
    // missing build skips the test.
    for (const char* archivo : {"cifrador", "clave_publica_agencia.hex"})
        if (!QFile::copy(QDir(dist).filePath(archivo), QDir(carpeta.Programa()).filePath(archivo)))
            GTEST_SKIP() << archivo << " not built";
    Declaracion(7, 1);
    bool vista = false;
    // GenerarDJ first shows a waiting window and then opens frmGenerar modally, so this check
    // reschedules itself every 20 ms until the modal widget is a frmGenerar. It is held in a
    // std::function so it can pass itself to the timer.
    std::function<void()> alAbrir = [&] {
        auto* f = qobject_cast<frmGenerar*>(QApplication::activeModalWidget());
        if (!f) {
            QTimer::singleShot(20, alAbrir); // still the waiting window
            return;
        }
        vista = true;
        EXPECT_EQ(f->Pestañas->count(), 3);
        f->ElegirMedio(1);
        f->DirDestino->setPath(destino);
        f->Aceptar();
        // Cancelar closes the modal screen, which lets GenerarDJ return.
        f->Cancelar();
    };
    QTimer::singleShot(20, alAbrir);
    frmGenerar::GenerarDJ(ctx, {"123456", Importe(), Importe(), 2});
    EXPECT_TRUE(vista);
    // 01, 02, 03, 11, 16 and one payment record of a presentation only.
    EXPECT_TRUE(Leer(QDir(destino).filePath("123456F5476.dat")).startsWith("HEAD10 01 01 000006\n"))
        << mensajes.Ultimo().toStdString();
    EXPECT_EQ(mensajes.Ultimo(), "El proceso finalizó correctamente.");
}
