#include "common/Importe.h"
#include "common/clsMsgBoxGrabado.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "forms_output/ErrorImpresion.h"
#include "lote/ArgumentosLote.h"
#include "presentation/ErrorPresentacion.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

// Every kind of error the program raises reaches a screen's action through the one root, and is
// shown with its own description: a kind left outside the root would escape the screen instead.
TEST(AccionSegura, ShowsTheDescriptionOfEveryKindOfError) {
    struct Caso {
        const char* tipo;
        std::function<void()> lanzar;
        QString descripcion;
    };
    const Caso casos[] = {
        {"ErrorBase", [] { throw ErrorBase("database is locked"); }, "database is locked"},
        {"ErrorImporte", [] { throw ErrorImporte(); },
         "El importe excede el máximo que el sistema puede representar."},
        {"ErrorImpresion",
         [] { throw ErrorImpresion(380, "NumeroBarras", "La longitud de la cadena es impar"); },
         "La longitud de la cadena es impar"},
        {"ErrorPresentacion", [] { throw ErrorPresentacion("El campo no cabe"); },
         "El campo no cabe"},
        {"ErrorUso", [] { throw ErrorUso("Falta --dj"); }, "Falta --dj"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        clsMsgBoxGrabado mensaje;
        EXPECT_FALSE(AccionSegura::Intentar(mensaje, c.lanzar));
        ASSERT_EQ(mensaje.mensajes.size(), 1);
        EXPECT_EQ(mensaje.Ultimo(), c.descripcion);
        EXPECT_EQ(mensaje.mensajes.last().icono, clsMsgBox::Icono::Ninguno);

        // Under what was being done, with the screen's icon.
        mensaje.Limpiar();
        EXPECT_FALSE(AccionSegura::Intentar(
            mensaje, c.lanzar, {"No se pudo guardar.", clsMsgBox::Icono::Advertencia}));
        EXPECT_EQ(mensaje.Ultimo(), "No se pudo guardar.\n\nDetalle: " + c.descripcion);
        EXPECT_EQ(mensaje.mensajes.last().icono, clsMsgBox::Icono::Advertencia);
        // The last resort of the application reads the same description.
        try {
            c.lanzar();
        } catch (const std::exception& e) {
            EXPECT_EQ(AccionSegura::Detalle(e), c.descripcion);
        }
    }
    EXPECT_EQ(AccionSegura::Detalle(std::runtime_error("otro")), "otro");
}

TEST(AccionSegura, AnActionThatEndsShowsNothingAndAFaultIsNotSwallowed) {
    clsMsgBoxGrabado mensaje;
    bool hecho = false;
    EXPECT_TRUE(AccionSegura::Intentar(mensaje, [&] { hecho = true; }));
    EXPECT_TRUE(hecho);
    // Not an error of the program: it goes on to the application's last resort.
    EXPECT_THROW(AccionSegura::Intentar(mensaje, [] { throw std::logic_error("fallo"); }),
                 std::logic_error);
    EXPECT_TRUE(mensaje.mensajes.isEmpty());
}
