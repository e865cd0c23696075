#pragma once

#include <QString>

// Every message the program shows goes through this interface. The Qt implementation shows real
// boxes; tests install a recording one that answers from a script.
class clsMsgBox {
public:
    enum class Icono { Ninguno, Advertencia, Stop, Informacion, Pregunta };
    enum class Botones { Aceptar, SiNo, SiNoCancelar, AceptarCancelar, ReintentarCancelar };
    // Answers, with the numbers the rest of the program compares against.
    enum Respuesta { Aceptar = 1, Cancelar = 2, Reintentar = 4, Si = 6, No = 7 };

    virtual ~clsMsgBox() = default;

    QString TituloError = QStringLiteral("Atención:");
    QString TituloAcepta = QStringLiteral("Advertencia:");
    QString TituloInformacion = QStringLiteral("Advertencia:");

    // OK, warning icon. Always false, so a validation can `return Mensaje.Error(...)`.
    bool Error(const QString& texto);
    // OK, stop icon.
    bool ErrorCritico(const QString& texto);
    // OK, information icon.
    bool Informacion(const QString& texto);
    // Yes/No, question icon, No by default. True when Yes was chosen.
    bool Acepta(const QString& texto);
    // Yes/No/Cancel, question icon, Cancel by default. Returns Si, No or Cancelar.
    int SiNoCancelar(const QString& texto);
    // The plain box: OK button, the given icon and title (the application's name when empty).
    void Simple(const QString& texto, Icono icono = Icono::Ninguno, const QString& titulo = {});

    // The one primitive an implementation provides. `defecto` is the 1-based default button.
    virtual int Mostrar(const QString& texto, const QString& titulo, Icono icono, Botones botones,
                        int defecto) = 0;
};
