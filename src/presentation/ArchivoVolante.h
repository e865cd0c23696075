#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class ClsFileDisk;
class ClsPagosParciales;
class ClsSistema;
class ClsVolanteInteres;
class ClsVolanteMulta;
class clsMsgBox;
struct AgenteVolante;
struct DatosPagoParcial;
struct DatosVolanteInteres;
struct DatosVolanteMulta;

// The small file of a payment voucher for the agency: record 01 (74 characters) and one or two
// records 98. Its amount and control code are those the voucher prints with the same values,
// so the file and the paper always agree. It is named control code + "F" + form + ".dat".
class ArchivoVolante {
public:
    static constexpr int LargoRegistro01 = 74;

    QStringList Registros;
    QString Control;
    int Formulario = 0;

    QString NombreArchivo() const {
        return Control + QLatin1Char('F') + QString::number(Formulario) + QStringLiteral(".dat");
    }
    bool LargoCorrecto() const {
        return !Registros.isEmpty() && Registros.first().size() == LargoRegistro01;
    }

    // `ahora` is the moment of generation, written into record 01. Each throws
    // ErrorPresentacion when a value does not fit its field and ErrorImpresion when the control
    // code cannot be built.
    static ArchivoVolante Interes(const ClsVolanteInteres& reglas, const DatosVolanteInteres& d,
                                  const AgenteVolante& agente, const QDateTime& ahora);
    static ArchivoVolante Multa(const ClsVolanteMulta& reglas, const DatosVolanteMulta& d,
                                const AgenteVolante& agente, const QDateTime& ahora);
    // The declaration is the one `sistema` stands on; the record carries its creation time.
    static ArchivoVolante PagoParcial(ClsPagosParciales& reglas, const DatosPagoParcial& d,
                                      const AgenteVolante& agente, const ClsSistema& sistema);

    // The body a voucher screen hands to the media writer: the records written to `ruta`
    // through the record writer, each counted by `alGrabar`. A record 01 of another length is
    // reported by "No coincide el largo del reg 1" and written all the same; a failure is
    // reported by "Ha ocurrido un error en la generación: " and its description. Returns
    // whether the file was written.
    bool Grabar(const QString& ruta, clsMsgBox& mensaje,
                const std::function<void()>& alGrabar = {}) const;

    // Prepares the media writer for this file: one file, the Internet delivery only, the name
    // from the control code and the form, and this body as the writer's body. The media writer
    // must not outlive this object.
    void Preparar(ClsFileDisk& disco, clsMsgBox& mensaje) const;
    // The file unencrypted, as the media writer hands it over: its header line and the body,
    // written into `carpeta` under NombreArchivo. The path, or empty after telling the failure.
    QString GrabarEnCarpeta(const QString& carpeta, clsMsgBox& mensaje) const;

    // The agent's inscription number as the record carries it: nine digits, zeros when empty;
    // a text that is not a number stays as it is (and the record's length shows it).
    static QString Inscripcion(const QString& numero);

private:
    bool Escribir(const QString& ruta, clsMsgBox& mensaje, const std::function<void()>& alGrabar,
                  bool encabezado) const;
};
