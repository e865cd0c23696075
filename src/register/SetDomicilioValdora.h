#pragma once

#include <QString>

class ClsDomicilios;
class ClsSistema;

// Configures an address control for the province's address model: the local database, the
// current declaration and agent, the owner, the table "Domicilios" and every field descriptor,
// the default province "16" and the message titles of `sistema`'s message box.
// `valorFijoFiscal` fixes the address type ("1" fiscal, "0" other, "" free).
void SetDomicilioValdora(ClsSistema& sistema, ClsDomicilios& domicilios, long codReferencia,
                         long dueño, long codDomicilio, const QString& valorFijoFiscal,
                         bool fiscalVisible);
