#pragma once

#include "common/ErrorPrograma.h"
#include "common/Importe.h"
#include "db/ClsIter.h"
#include "declarations/Operaciones.h"
#include "import_export/IndiceTextos.h"
#include "import_export/SentenciaInsercion.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>

class ClsSistema;

// A line whose format lacks a field the import type needs: the import cannot go on.
class ErrorImportacion : public ErrorPrograma {
public:
    explicit ErrorImportacion(const QString& texto) : ErrorPrograma(texto), Texto(texto) {}
    QString Texto;
};

// Checks each imported line against the declaration, the concepts in force and the register of
// clients and providers, and inserts the accepted ones. The lookups are copied into memory once
// per import; the inserts are prepared once. The caller owns the transaction and calls Terminar
// before committing it.
class ClsImportacion {
public:
    explicit ClsImportacion(ClsSistema& sistema) : sistema(sistema) { lugares.fill(-1); }

    // Starts an import of type 1 to 5: clears the fields and loads the lookups; lines of an
    // earlier import not yet written by Terminar are dropped. Throws ErrorBase.
    void Iniciar(long tipo);
    long Tipo() const { return tipo; }

    // Stores the value of a field of the current line (a field a line does not carry keeps the
    // previous line's value).
    void SetProperty(const QString& campo, QVariant valor);
    // The same in two steps, for a caller that gives the same fields on every line: the slot of
    // a field (made when new), then the value by slot.
    int Campo(const QString& campo);
    void SetValor(int slot, QVariant valor) { valores[slot] = std::move(valor); }
    // Checks the current line in its type's order and inserts it: "" when inserted, else the
    // message refusing it. Throws ErrorImportacion when a needed field was never given, ErrorBase
    // on an engine error.
    QString EndLoad();

    // Room for the lookups of a file of about `lineas` lines, so they do not grow line by line.
    void Reservar(qsizetype lineas);
    // Writes the accepted lines still held in memory; call it before the transaction is
    // committed. Throws ErrorBase.
    void Terminar();

    // Accepted detail lines written to the database together.
    static constexpr int FilasPorSentencia = 32;

private:
    // The fields the checks read, named once: each line reaches its values by slot, without
    // hashing and comparing field names.
    enum class C {
        Alicuota,
        ApellidoYNombre,
        Barrio,
        BasePercepcion,
        BaseRetencion,
        CUITAgente,
        Calle,
        CodPostal,
        CodProvincia,
        Concepto,
        CuitProv,
        DeptoOficina,
        EsConvenio,
        Fecha,
        FechaAnulacion,
        FechaLote,
        FechaPer,
        FechaRet,
        Importe,
        Letra,
        Localidad,
        MontoAnulado,
        MontoRetencion,
        NroComprobante,
        NroConstaciaAnulacion,
        NroConstancia,
        NroConstanciaRet,
        NroIB,
        NroLote,
        Numero,
        Piso,
        Sector,
        SituacionIB,
        TipoComprobante,
        Torre,
        Cantidad
    };
    static const QString& NombreCampo(C campo);
    // The slot of a field, or -1 when no field of that name was given.
    int lugar(C campo) const;

    const QVariant& valor(C campo) const;
    QString texto(C campo) const;
    Importe numero(C campo) const;
    // A whole number, or nullopt when the field holds a fraction.
    std::optional<qlonglong> entero(C campo) const;
    QDate fecha(C campo) const;
    QVariant fechaBase(C campo) const;
    // The batch of the line when the screen gave one (null otherwise).
    QVariant loteNumero() const;
    QVariant loteFecha() const;

    // The line's concept code when it is one in force.
    std::optional<qlonglong> conceptoValido();
    // "" or the message; `tipo` gets the voucher type when the rule passes.
    QString reglaComprobante(qlonglong* tipo = nullptr);
    // The subject's code, or nullopt with the message.
    std::optional<qlonglong> sujeto(QString& mensaje);
    void cargarConstancias(const QString& tabla, const QString& columna, IndiceTextos& numeros);
    qlonglong siguienteCodigo(const QString& tabla, const QString& columna);
    void insertar(const QString& tabla, const QStringList& columnas, QVariantList valores);

    QString retencion();
    QString percepcion();
    QString retencionAnulada();
    QString percepcionAnulada();
    QString cliente();

    ClsSistema& sistema;
    long tipo = 0;
    QHash<QString, int> indices; // lower-case field name → index in `valores`
    QHash<QString, int> exactos; // the same, by the name as given
    QVariantList valores;
    mutable std::array<int, size_t(C::Cantidad)> lugares{}; // by field, -1 until found
    Operaciones conceptosRet;
    Operaciones conceptosPer;
    ClsIter sujetos;
    IndiceTextos codigosSujeto; // CuitProv → CodClieProv, from `sujetos`
    QSet<qlonglong> conceptosValidos;
    // Certificate numbers of the declaration's retentions and annulled retentions.
    IndiceTextos constanciasRet;
    IndiceTextos constanciasAnuladas;
    QHash<QString, qlonglong> proximos;                                // next row code per table
    std::map<QString, std::unique_ptr<SentenciaInsercion>> preparadas; // inserts by table
    // A value worked out from a field, kept while the field holds the same value.
    struct Memo {
        bool hay = false;
        QVariant entrada;
        QVariant salida;
        bool Vale(const QVariant& v) const {
            return hay && v.typeId() == entrada.typeId() && v == entrada;
        }
        void Guardar(const QVariant& v, QVariant s) {
            hay = true;
            entrada = v;
            salida = std::move(s);
        }
    };
    mutable Memo memoLoteNumero;
    mutable Memo memoLoteFecha;
};
