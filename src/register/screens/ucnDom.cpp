/*
 * Combines a read-only address line with a "..." button. The button opens frmDomicilios over the
 * top-level window and then refreshes the line from the ClsDomicilios object. Set_Referencia
 * points the control at an owner row and, for a new owner, discards provisional addresses. The
 * destructor rolls back a copy still pending. ErrorBase failures go to the system's message box
 * when one is configured, and are otherwise logged.
 */
#include "register/screens/ucnDom.h"

#include "common/clsMsgBox.h"
#include "db/AccionSegura.h"
#include "db/ErrorBase.h"
#include "register/SetDomicilioValdora.h"
#include "register/screens/frmDomicilios.h"
#include "shell/ClsSistema.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtGlobal>

ucnDom::ucnDom(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Dom"));
    TxtDomicilio = new QLineEdit(this);
    TxtDomicilio->setObjectName(QStringLiteral("TxtDomicilio"));
    TxtDomicilio->setReadOnly(true);
    // The text is only shown: Tab goes straight to the button.
    TxtDomicilio->setFocusPolicy(Qt::NoFocus);
    CmdDomicilio = new QPushButton(QStringLiteral("..."), this);
    CmdDomicilio->setObjectName(QStringLiteral("CmdDomicilio"));
    CmdDomicilio->setToolTip(QStringLiteral("Modificar Domicilio"));
    CmdDomicilio->setAccessibleName(CmdDomicilio->toolTip());
    // Enter belongs to the owner's Accept; Space opens the window.
    CmdDomicilio->setAutoDefault(false);
    // The button is exactly wide enough for four dots plus padding.
    CmdDomicilio->setFixedWidth(
        CmdDomicilio->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    fila->addWidget(TxtDomicilio, 1);
    fila->addWidget(CmdDomicilio);
    // Focusing the control forwards the focus to the button.
    setFocusProxy(CmdDomicilio);
    // A label's underlined letter only moves the focus to a buddy that takes focus itself.
    setFocusPolicy(CmdDomicilio->focusPolicy());
    connect(CmdDomicilio, &QPushButton::clicked, this, &ucnDom::AbrirVentana);
}

ucnDom::~ucnDom() {
    // An owner that went away in the middle of an edit: the edit is abandoned, as with Cancel.
    if (!datos.CopiaPendiente()) return;
    try {
        // A destructor must not throw, so a failed rollback is only logged.
        datos.ResetearCopia();
    } catch (const ErrorBase& e) {
        qWarning("ucnDom: %s", qUtf8Printable(e.Descripcion()));
    }
}

void ucnDom::Set_Campo(int posicion, int tipo, const QString& nombreCampo, int longitud,
                       bool visible, bool requerido, const QString& sql, const QString& caption,
                       const QString& valorFijo, bool editable) {
    datos.Set_Campo(posicion, tipo, nombreCampo, longitud, visible, requerido, sql, caption,
                    valorFijo, editable);
}

void ucnDom::Set_Referencia(long codigo) {
    datos.CodReferencia = codigo;
    // Discarding happens only for the new-reference marker, and only once the system object is
    // set. Any other code is just stored.
    if (codigo != ClsDomicilios::ReferenciaNueva || !datos.ObjSistema) return; // not set up yet
    try {
        datos.DescartarProvisionales();
    } catch (const ErrorBase& e) {
        const QString texto = AccionSegura::Texto(
            QStringLiteral("No se pudieron descartar los domicilios provisorios anteriores."),
            e.Descripcion());
        if (datos.ObjSistema)
            datos.ObjSistema->Mensaje().Simple(texto, clsMsgBox::Icono::Advertencia);
        else
            qWarning("ucnDom: %s", qUtf8Printable(texto));
    }
}

void ucnDom::setSoloUno(bool valor) {
    // Only the one-address mode is accepted. Passing false logs a warning and changes nothing.
    if (!valor) qWarning("ucnDom: only the one-address mode exists");
}

void ucnDom::Refrescar() {
    QString texto = datos.DarDomicilios();
    // The tooltip gets a copy with one address per line; `texto` itself is then changed in place
    // for the box. For example, "A\r\nB" shows as "A; B".
    TxtDomicilio->setToolTip(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TxtDomicilio->setText(texto.replace(QStringLiteral("\r\n"), QStringLiteral("; ")));
    // The cursor goes back to position 0 so a long address shows from its start.
    TxtDomicilio->setCursorPosition(0);
}

QString ucnDom::Texto() const {
    return TxtDomicilio->text();
}

void ucnDom::AbrirVentana() {
    // Click is emitted before the window opens, even when opening fails later.
    emit Click();
    try {
        frmDomicilios ventana(*this, window());
        // If Preparar throws, exec and Refrescar are skipped and only the error is shown.
        ventana.Preparar();
        ventana.exec();
        // The line is refreshed whether the window was accepted or cancelled.
        Refrescar();
    } catch (const ErrorBase& e) {
        if (datos.ObjSistema)
            datos.ObjSistema->Mensaje().Simple(
                AccionSegura::Texto(QStringLiteral("No se pudo abrir el domicilio."),
                                    e.Descripcion()),
                clsMsgBox::Icono::Advertencia);
        else
            qWarning("ucnDom: %s", qUtf8Printable(e.Descripcion()));
    }
}

void SetDomicilioValdora(ClsSistema& sistema, ucnDom& control, long codReferencia, long dueño,
                         long codDomicilio, const QString& valorFijoFiscal, bool fiscalVisible) {
    // Forwards to the overload that takes the control's ClsDomicilios object.
    SetDomicilioValdora(sistema, control.Datos(), codReferencia, dueño, codDomicilio,
                        valorFijoFiscal, fiscalVisible);
}
