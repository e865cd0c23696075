/*
 * Checks the two start-up tests of the regional settings: one for the number separators and one
 * for the short date format. Each check takes a message recorder and a Regional and returns
 * whether the settings fit. On failure it records one fixed warning text. The last test calls the
 * checks without a Regional instead, after setting environment variables and reloading Regional,
 * so the checks read the current settings.
 */
#include "common/a_c_w.h"
#include "common/clsMsgBoxGrabado.h"

#include <gtest/gtest.h>

namespace {
// The exact text the number check must record. It is compared whole, so any change to the message
// wording must be copied here.
const QString kMensajeNumeros =
    "ERROR DE CONFIGURACION DE WINDOWS \r\n"
    "Para que el sistema funcione en las condiciones bajo las cuales ha sido creado debe "
    "configurar "
    "el sistema numérico de Windows de la siguiente manera:\r\n"
    "Separador de decimales : , (coma)\r\n"
    "Separador de miles : . (punto)\r\n"
    "Para ello dirigase al Panel de Control --> Configuración Regional o Internacional";

const QString kMensajeFecha =
    "ERROR DE CONFIGURACION DE WINDOWS \r\n"
    "Su sistema Windows está configurado de forma no compatible con los testeos realizados al "
    "sistema que intenta ejecutar. Esto puede provocar errores inesperados. Como medida preventiva "
    "le pedimos por favor cambie dicha configuración.\r\n"
    "Ingrese al Panel de Control de Windows --> Configuración Regional o Internacional y cambie la "
    "configuración como se indica: \r\n"
    "Formato de fecha: dd/MM/aaaa\r\n"
    "Separador: /";

// Builds a Regional from the decimal separator, the thousands separator and the short date format,
// in that order.
Regional regional(const QString& decimal, const QString& miles, const QString& fecha) {
    return Regional{decimal, miles, fecha};
}
} // namespace

TEST(ChequeosInicio, NumberCheckAcceptsOnlyPointThousandsAndCommaDecimals) {
    struct Caso {
        QString decimal, miles;
        bool valida;
    };
    // Only comma decimals with point thousands pass. Swapped, equal, empty or blank thousands
    // separators fail.
    const Caso casos[] = {
        {",", ".", true}, {".", ",", false}, {",", ",", false},
        {",", "", false}, {",", " ", false}, {".", ".", false},
    };
    for (const Caso& c : casos) {
        clsMsgBoxGrabado mensaje;
        // The date format given is the accepted one, so only the separators decide the result.
        EXPECT_EQ(a_c_w::ChkNumerosValidos(mensaje, regional(c.decimal, c.miles, "dd/MM/yyyy")),
                  c.valida)
            << c.decimal.toStdString() << c.miles.toStdString();
        if (c.valida) {
            EXPECT_TRUE(mensaje.mensajes.isEmpty());
        } else {
            // ASSERT stops this case before mensajes[0] is read when nothing was recorded.
            ASSERT_EQ(mensaje.mensajes.size(), 1);
            EXPECT_EQ(mensaje.Ultimo(), kMensajeNumeros);
            EXPECT_EQ(mensaje.mensajes[0].icono, clsMsgBox::Icono::Ninguno);
            EXPECT_EQ(mensaje.mensajes[0].botones, clsMsgBox::Botones::Aceptar);
        }
    }
}

TEST(ChequeosInicio, DateCheckAcceptsOnlyDayMonthFourDigitYearWithSlashes) {
    struct Caso {
        QString formato;
        bool valida;
    };
    // Day before month, a four-digit year and '/' pass, with or without leading zeros in the day
    // and month. Two-digit years, month first, year first or other separators fail.
    const Caso casos[] = {
        {"dd/MM/yyyy", true},  {"d/M/yyyy", true},    {"dd/MM/yy", false},   {"MM/dd/yyyy", false},
        {"yyyy/MM/dd", false}, {"dd-MM-yyyy", false}, {"dd.MM.yyyy", false}, {"yyyy-MM-dd", false},
    };
    for (const Caso& c : casos) {
        clsMsgBoxGrabado mensaje;
        // The separators are the accepted pair, so only the format decides.
        EXPECT_EQ(a_c_w::ChkFechaValida(mensaje, regional(",", ".", c.formato)), c.valida)
            << c.formato.toStdString();
        if (c.valida) {
            EXPECT_TRUE(mensaje.mensajes.isEmpty());
        } else {
            ASSERT_EQ(mensaje.mensajes.size(), 1);
            EXPECT_EQ(mensaje.Ultimo(), kMensajeFecha);
            EXPECT_EQ(mensaje.mensajes[0].icono, clsMsgBox::Icono::Ninguno);
        }
    }
}

TEST(ChequeosInicio, ChecksReadTheSettingsOfTheEnvironment) {
    const QByteArray miles = qgetenv("KESTAL_SEPARADOR_MILES");
    const QByteArray fecha = qgetenv("KESTAL_FORMATO_FECHA");
    // Thousands ',' and date 'dd/MM/yy' make both checks fail once the settings are reloaded.
    qputenv("KESTAL_SEPARADOR_MILES", ",");
    qputenv("KESTAL_FORMATO_FECHA", "dd/MM/yy");
    // Recargar must follow the change of variables; without it the checks would see the settings
    // loaded before.
    Regional::Recargar();
    clsMsgBoxGrabado mensaje;
    const bool numeros = a_c_w::ChkNumerosValidos(mensaje);
    const bool fechas = a_c_w::ChkFechaValida(mensaje);
    // An empty saved value is taken as not set, so the variable is removed.
    auto restaurar = [](const char* nombre, const QByteArray& valor) {
        if (valor.isEmpty())
            qunsetenv(nombre);
        else
            qputenv(nombre, valor);
    };
    // Restoring and reloading come before any assertion, so a failing ASSERT cannot leave the
    // changed settings to later tests.
    restaurar("KESTAL_SEPARADOR_MILES", miles);
    restaurar("KESTAL_FORMATO_FECHA", fecha);
    Regional::Recargar();

    EXPECT_FALSE(numeros);
    EXPECT_FALSE(fechas);
    // Both failures go to the same recorder, the number warning first, following the call order.
    ASSERT_EQ(mensaje.mensajes.size(), 2);
    EXPECT_EQ(mensaje.mensajes[0].texto, kMensajeNumeros);
    EXPECT_EQ(mensaje.mensajes[1].texto, kMensajeFecha);
    // These run after the second reload, against the restored settings, and are expected to pass.
    EXPECT_TRUE(a_c_w::ChkNumerosValidos(mensaje));
    EXPECT_TRUE(a_c_w::ChkFechaValida(mensaje));
}
