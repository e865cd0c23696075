#pragma once

#include <QString>
#include <optional>

class ClsSistema;

// The subject of a detail line as the entry screens identify it: a client or provider of the
// live register, found by its CUIT while the user types it, or by the code a stored line carries.
// Both lookups go through an index of the register.
struct SujetoDetalle {
    long CodClieProv = 0;
    QString CuitProv;
    QString ApellidoYNombre;
    QString NroIB; // "" when the subject has none
    long SituacionIB = 0;
    bool EsConvenio = false;

    static std::optional<SujetoDetalle> PorCuit(const ClsSistema& sistema, const QString& cuit);
    static std::optional<SujetoDetalle> PorCodigo(const ClsSistema& sistema, long codigo);

    // The subject's address in one line ("Calle 123 Torre  Piso  Dto:  Sector:  Barrio - Localidad
    // (5500) Prov: Valdora"), " " when it has none.
    static QString Domicilio(const ClsSistema& sistema, long codigo);

    // An address printed on a certificate: whole when shorter than 96 characters, else cut after
    // the last blank among its first 95 (all of it goes to the second line when there is none).
    struct Partido {
        QString primera;
        QString segunda;
        bool cortado = false;
    };
    static Partido PartirDomicilio(const QString& domicilio);
};
