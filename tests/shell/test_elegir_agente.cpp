#include "programa/screens/frmElegirAgente.h"
#include "support/CarpetaPrueba.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

// Started from the menu, the program offers the host's agents; a CUIT may also be typed.
TEST(ElegirAgente, OffersTheHostsAgentsAndTakesTheChosenOrTypedCuit) {
    CarpetaPrueba carpeta(false, true);
    frmElegirAgente dialogo(carpeta.Programa());
    ASSERT_EQ(dialogo.Lista()->count(), 2);
    EXPECT_EQ(dialogo.Lista()->itemText(0), "30712345671 - Constructora del Sur S.A.");
    EXPECT_TRUE(dialogo.Aviso()->isHidden());
    dialogo.Lista()->setCurrentIndex(1);
    EXPECT_EQ(dialogo.Cuit(), "20123456786");
    dialogo.Lista()->setEditText(" 20999999990 otro");
    EXPECT_EQ(dialogo.Cuit(), "20999999990");

    // Without a host database the list is empty and the notice says where it looked.
    CarpetaPrueba sinHost(false, false);
    frmElegirAgente vacio(sinHost.Programa());
    EXPECT_EQ(vacio.Lista()->count(), 0);
    EXPECT_FALSE(vacio.Aviso()->isHidden());
    EXPECT_TRUE(vacio.Aviso()->text().contains(QDir::cleanPath(sinHost.Host())));
    EXPECT_EQ(vacio.Cuit(), "");
}
