#pragma once

class ArchivoVolante;
class Contexto;
class QWidget;

// Hands a voucher's file to the media writer with the Internet delivery only: the body is
// written into its work file and the media screen lets the user deliver it.
void GenerarVolante(Contexto& ctx, const ArchivoVolante& archivo, QWidget* padre);
