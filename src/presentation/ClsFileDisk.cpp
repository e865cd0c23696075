/*
 * Delivers generated files to four kinds of media: floppy volumes, a CD folder, an Internet
 * package, or a plain copy. A caller sets CantArchivos, the file names, the tabs and objPasar.
 * GenerarDiskette then creates the work files and runs objPasar, which writes each file's body and
 * counts its records. Entregar then walks the files. For each one it builds Temp2 as header plus
 * body, and either encrypts it into Temp3 and strips that into Temp4, or packages it, before
 * copying the result through SalidaSegura. IdArchivo is the shared cursor that CuerpoActual,
 * ArmarTemp2, the record counters and the name lists all index by, and Entregados lists each path
 * written.
 */
#include "presentation/ClsFileDisk.h"

#include "common/ArchivoSeguro.h"
#include "common/CarpetaTrabajo.h"
#include "common/SalidaSegura.h"
#include "common/clsMsgBox.h"
#include "presentation/Empaquetador.h"
#include "presentation/ErrorPresentacion.h"
#include "presentation/GrabadorRegistros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {
// Copies move data in blocks of 64 KiB.
constexpr qint64 Bloque = 64 * 1024;
const QString TituloDiskette = QStringLiteral("Atención...!!!");
const QString MsgFinCorrecto = QStringLiteral("El proceso finalizó correctamente.");

// The error table's number for a file error of this platform.
int NumeroError(QFileDevice::FileError e) {
    // Every error not listed here gives 75, which MensajeError reports through its default text.
    switch (e) {
    case QFileDevice::NoError:
        return 0;
    case QFileDevice::OpenError:
        return 52;
    case QFileDevice::ReadError:
        return 57;
    case QFileDevice::ResourceError:
        return 61;
    case QFileDevice::WriteError:
        return 63;
    case QFileDevice::PermissionsError:
        return 70;
    default:
        return 75;
    }
}

// Removes the listed files whatever way the scope is left.
struct BorrarAlSalir {
    std::function<void()> accion;
    // The action runs when the object leaves scope, however it leaves. An empty action does
    // nothing.
    ~BorrarAlSalir() {
        if (accion) accion();
    }
};
} // namespace

ClsFileDisk::ClsFileDisk(clsMsgBox& mensaje, QString carpetaPrograma)
    : mensaje(mensaje), carpetaPrograma(std::move(carpetaPrograma)) {}

ClsFileDisk::~ClsFileDisk() {
    // Destruction removes the work files and the Lotrex files, then each body file.
    EliminarArchivos();
    for (const QString& f : ColecTemp1)
        QFile::remove(f);
}

void ClsFileDisk::LimpiarNombreArchivos() {
    ColecNombreArchCorto.clear();
    ColecNombreArchLargo.clear();
}

void ClsFileDisk::InicializarNombreArchivos(const QString& nForm, const QString& NMagico) {
    // Both name lists get the same name, built as code + form + ".dat". File number i reads entry
    // i-1 of each list.
    const QString nombre = NMagico + nForm + QStringLiteral(".dat");
    ColecNombreArchCorto << nombre;
    ColecNombreArchLargo << nombre;
}

void ClsFileDisk::InicializarPestañas(bool HDiskette, bool HCD, bool HB64) {
    hDiskette = HDiskette;
    hCD = HCD;
    hB64 = HB64;
}

bool ClsFileDisk::HayPestaña(Medio medio) const {
    switch (medio) {
    case Medio::Diskette:
        return hDiskette;
    case Medio::CD:
        return hCD;
    case Medio::Internet:
        return hB64;
    case Medio::Plano:
        // Plain copies have no tab, so this case is always false.
        return false;
    }
    return false;
}

QString ClsFileDisk::CrearTemporario() {
    // QTemporaryFile replaces the X's with unique characters. Turning off auto-removal keeps the
    // file after `t` is destroyed, and only its name is returned. DirTemp must already be set,
    // which InicializarTemporarios does.
    QTemporaryFile t(DirTemp + QStringLiteral("$~DXXXXXX.tmp"));
    t.setAutoRemove(false);
    if (!t.open()) throw ErrorPresentacion(t.errorString());
    return t.fileName();
}

void ClsFileDisk::InicializarTemporarios() {
    // A new generation replaces the work files of the previous one.
    EliminarArchivos();
    for (const QString& f : ColecTemp1)
        QFile::remove(f);
    ColecTemp1.clear();
    // Work files live in the run's private folder, never under a guessable shared name.
    QString error;
    // An empty folder path means CarpetaTrabajo failed, and its reason becomes the error. The
    // trailing slash lets file names be appended directly.
    DirTemp = CarpetaTrabajo::Ruta(&error);
    if (DirTemp.isEmpty()) throw ErrorPresentacion(error);
    if (!DirTemp.endsWith(QLatin1Char('/'))) DirTemp += QLatin1Char('/');
    for (long i = 0; i < CantArchivos; ++i)
        ColecTemp1 << CrearTemporario();
    // There is one counter more than there are files, so ids 1..CantArchivos index the vector
    // directly.
    cantRegistros.assign(size_t(CantArchivos) + 1, 0);
    ArchivoTemp2 = CrearTemporario();
    ArchivoTemp3 = CrearTemporario();
    ArchivoTemp4 = CrearTemporario();
}

void ClsFileDisk::SumarCantRegistros(long id) {
    // An id outside the counters is ignored, and DarCantRegistros returns 0 for it.
    if (id >= 0 && size_t(id) < cantRegistros.size()) ++cantRegistros[size_t(id)];
}

long ClsFileDisk::DarCantRegistros(long id) const {
    return (id >= 0 && size_t(id) < cantRegistros.size()) ? cantRegistros[size_t(id)] : 0;
}

void ClsFileDisk::ReiniciarCantRegistros(long id) {
    if (id >= 0 && size_t(id) < cantRegistros.size()) cantRegistros[size_t(id)] = 0;
}

void ClsFileDisk::GenerarDiskette() {
    InicializarTemporarios();
    // Without a body, the work files exist but stay empty. When Esperar is set it receives the
    // body and runs it itself.
    if (!objPasar) return;
    if (Esperar)
        Esperar(objPasar);
    else
        objPasar();
}

QByteArray ClsFileDisk::Encabezado(int volumen, int volumenes, long registros) {
    // The header fields have six and two digits, which is why the limits are 999999 records and 99
    // volumes. For example, Encabezado(2, 3, 1500) gives "HEAD10 02 03 001500" plus a newline.
    if (registros > 999999 || volumenes > 99)
        throw ErrorPresentacion(
            QStringLiteral("El archivo excede la cantidad de registros o de volúmenes que admite "
                           "su encabezado."));
    return QStringLiteral("HEAD10 %1 %2 %3\n")
        .arg(volumen, 2, 10, QLatin1Char('0'))
        .arg(volumenes, 2, 10, QLatin1Char('0'))
        .arg(registros, 6, 10, QLatin1Char('0'))
        .toLatin1();
}

QString ClsFileDisk::CuerpoActual() const {
    // IdArchivo counts from 1. QStringList::value returns an empty path for an id out of range.
    return ColecTemp1.value(int(IdArchivo) - 1);
}

QString ClsFileDisk::FCad(const QString& Cadena) {
    return GrabadorRegistros::FCad(Cadena);
}

QString ClsFileDisk::DevolverStringSinÑuflo(QString& texto) {
    // The argument is changed in place and also returned.
    texto = FCad(texto);
    return texto;
}

QString ClsFileDisk::MensajeError(int numero) {
    switch (numero) {
    case 0:
        return QStringLiteral("El proceso finalizó exitosamente.");
    case 52:
    case 71:
        return QStringLiteral("Disquete no insertado o defectuoso.");
    case 57:
        return QStringLiteral("Disquetera en mal funcionamiento.");
    case 61:
        return QStringLiteral("No hay suficiente espacio disponible en la unidad destino.");
    case 63:
    case 64:
    case 65:
    case 66:
    case 67:
        return QStringLiteral("Error de grabación.");
    case 68:
        return QStringLiteral("Disquetera no disponible.");
    case 70:
        return QStringLiteral("Disquete protegido contra escritura.");
    default:
        return QString::number(numero) + QStringLiteral(": Error de grabación.");
    }
}

void ClsFileDisk::AvisarProgreso(int valor, const QString& etiqueta) {
    if (Progreso) Progreso(valor, etiqueta);
    if (Eventos) Eventos();
}

void ClsFileDisk::LimpiarProgreso(const QString& panel) {
    if (Progreso) Progreso(0, panel);
}

bool ClsFileDisk::Preguntar(const QString& texto) const {
    return mensaje.Acepta(texto);
}

int ClsFileDisk::ReintentarCancelar(const QString& texto) const {
    // Cancel is the default, so a box answered without a user never retries for ever.
    return mensaje.Mostrar(texto, TituloDiskette, clsMsgBox::Icono::Pregunta,
                           clsMsgBox::Botones::ReintentarCancelar, 2);
}

bool ClsFileDisk::yaexistearchivo(const QString& archi) const {
    return QFileInfo::exists(archi);
}

void ClsFileDisk::EliminarArchivos() {
    // The files are removed, but the Temp2–Temp4 paths stay set. The next file of the same
    // delivery writes to those same names, while the Lotrex paths are cleared.
    for (const QString& f : {ArchivoTemp2, ArchivoTemp3, ArchivoTemp4, copiaLotrex, rutaLotrex})
        if (!f.isEmpty()) QFile::remove(f);
    copiaLotrex.clear();
    rutaLotrex.clear();
}

void ClsFileDisk::BorrarFijo() {
    // A file is removed only when IdArchivo names an existing body.
    if (IdArchivo > 0 && IdArchivo <= ColecTemp1.size())
        QFile::remove(ColecTemp1.at(int(IdArchivo) - 1));
}

bool ClsFileDisk::ArmarTemp2() {
    QFile cuerpo(CuerpoActual());
    if (!cuerpo.open(QIODevice::ReadOnly)) throw ErrorPresentacion(cuerpo.errorString());
    // The header states the current file's record count, and the body follows it unchanged.
    // ArchivoSeguro::Escribir returns a non-empty text on failure, which becomes an exception. A
    // successful call always returns true.
    const QByteArray cabecera = Encabezado(1, 1, DarCantRegistros(IdArchivo));
    const QString error =
        ArchivoSeguro::Escribir(ArchivoTemp2, [&](QIODevice& destino, QString* motivo) {
            return destino.write(cabecera) == cabecera.size() &&
                   ArchivoSeguro::Volcar(cuerpo, destino, motivo);
        });
    if (!error.isEmpty()) throw ErrorPresentacion(error);
    return true;
}

QString ClsFileDisk::Cifrador() const {
    // A configured program takes precedence. Otherwise "cifrador" is searched for first in the
    // program folder and then along the system path.
    if (!ProgramaCifrador.isEmpty()) return ProgramaCifrador;
    QString ruta;
    if (!carpetaPrograma.isEmpty())
        ruta = QStandardPaths::findExecutable(QStringLiteral("cifrador"), {carpetaPrograma});
    if (ruta.isEmpty()) ruta = QStandardPaths::findExecutable(QStringLiteral("cifrador"));
    return ruta;
}

bool ClsFileDisk::EncriptoArchivo() {
    try {
        ArmarTemp2();
        const QString programa = Cifrador();
        if (programa.isEmpty() || !QFileInfo(programa).isExecutable())
            throw ErrorPresentacion(
                QStringLiteral("No se encuentra el programa de encriptación \"cifrador\"."));
        // The old output is removed first, so a leftover Temp3 from an earlier run can never pass
        // for this run's output.
        QFile::remove(ArchivoTemp3);
        QProcess proceso;
        proceso.setProgram(programa);
        proceso.setArguments({QStringLiteral("/E"), ArchivoTemp2, ArchivoTemp3});
        proceso.start();
        if (!proceso.waitForStarted()) throw ErrorPresentacion(proceso.errorString());
        // The loop polls every 100 ms and runs Eventos between polls. It stops if the process is
        // no longer running even though waitForFinished reported no finish.
        while (!proceso.waitForFinished(100)) {
            if (proceso.state() == QProcess::NotRunning) break;
            if (Eventos) Eventos();
        }
        // A failed encryption leaves nothing worth delivering: its output is never copied.
        if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0) {
            const QString detalle =
                QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed();
            throw ErrorPresentacion(
                QStringLiteral("El programa de encriptación terminó con "
                               "error%1")
                    .arg(detalle.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detalle));
        }
        QFile salida(ArchivoTemp3);
        if (!salida.open(QIODevice::ReadOnly)) throw ErrorPresentacion(salida.errorString());
        // Temp3 starts with a header of LargoEncabezado bytes. Temp4 receives only what follows
        // it, so an output no longer than that header has nothing to deliver.
        if (salida.size() <= LargoEncabezado)
            throw ErrorPresentacion(
                QStringLiteral("El programa de encriptación no produjo un archivo válido."));
        salida.seek(LargoEncabezado);
        const QString error =
            ArchivoSeguro::Escribir(ArchivoTemp4, [&](QIODevice& sinCabecera, QString* motivo) {
                return ArchivoSeguro::Volcar(salida, sinCabecera, motivo);
            });
        if (!error.isEmpty()) throw ErrorPresentacion(error);
        return true;
    } catch (const ErrorPresentacion& e) {
        mensaje.Simple(e.Descripcion());
        return false;
    }
}

void ClsFileDisk::EncriptarLotrex() {
    // The name is cleared first so that every failure leaves it empty, which is what Entregar and
    // the end of this method check.
    NombreArchLotrex.clear();
    try {
        ArmarTemp2();
        // The copy is named after the file's short name in the work folder, and that copy is what
        // gets packaged.
        copiaLotrex = DirTemp + ColecNombreArchCorto.value(int(IdArchivo) - 1);
        const QString error = ArchivoSeguro::Copiar(ArchivoTemp2, copiaLotrex);
        if (!error.isEmpty()) {
            copiaLotrex.clear();
            throw ErrorPresentacion(error);
        }
    } catch (const ErrorPresentacion& e) {
        mensaje.Simple(e.Descripcion());
        Empaquetador::AvisarError(mensaje);
        return;
    }
    QString producido;
    int estado = -1;
    if (Empaquetar) {
        // The Empaquetar callback, when set, replaces the library. A state of 0 is success, and
        // the callback fills `producido` with the package path.
        estado = Empaquetar(copiaLotrex, producido);
    } else {
        const Empaquetador::Resultado r =
            Empaquetador(Empaquetador::RutaEnPrograma(carpetaPrograma)).Empaquetar(copiaLotrex);
        estado = r.estado;
        producido = r.archivo;
        // The library's own reason (a full folder, say) comes before the general notice.
        if (estado != 0 && !r.detalle.isEmpty()) mensaje.Simple(r.detalle);
    }
    if (estado == 0) {
        QString ruta = producido;
        // The path reported is passed through FCad and trimmed before it is used.
        ruta = DevolverStringSinÑuflo(ruta).trimmed();
        rutaLotrex = ruta;
        // The package is named relative to the temporary folder it was written in.
        NombreArchLotrex =
            ruta.startsWith(DirTemp) ? ruta.mid(DirTemp.size()) : QFileInfo(ruta).fileName();
        // An empty name or a package under 50 bytes counts as a failure.
        if (NombreArchLotrex.isEmpty() || QFileInfo(ruta).size() < 50) NombreArchLotrex.clear();
    }
    if (NombreArchLotrex.isEmpty()) Empaquetador::AvisarError(mensaje);
}

qint64 ClsFileDisk::CopyFile(const QString& origen, const QString& destino, bool Encabezado,
                             bool reemplazar) {
    // Passing `reemplazar` skips the question, as CopiaCarpeta does after asking its own. A
    // refusal returns 0.
    if (!reemplazar && yaexistearchivo(destino)) {
        if (!Preguntar(
                QStringLiteral("El archivo ya existe en la unidad destino. Desea reemplazarlo?"))) {
            LimpiarProgreso();
            return 0;
        }
    }
    QFile entrada(origen);
    // Written beside the destination and renamed over it at the end (an older file is replaced,
    // never deleted first): an interrupted or failed copy never leaves a file that looks
    // delivered, and the old one stays as it was.
    SalidaSegura salida(destino);
    try {
        if (!entrada.open(QIODevice::ReadOnly)) throw ErrorPresentacion(entrada.errorString());
        if (!salida.Abrir()) throw ErrorPresentacion(salida.Error());
        // The total includes the header when one is written. A read that comes back empty before
        // the total is reached is treated as an error.
        qint64 total = entrada.size();
        qint64 escritos = 0;
        if (Encabezado) {
            const QByteArray cabecera = ClsFileDisk::Encabezado(1, 1, DarCantRegistros(IdArchivo));
            total += cabecera.size();
            if (salida.write(cabecera) != cabecera.size()) throw ErrorPresentacion(salida.Error());
            escritos += cabecera.size();
        }
        while (escritos < total) {
            const QByteArray b = entrada.read(qMin(Bloque, total - escritos));
            if (b.isEmpty()) throw ErrorPresentacion(entrada.errorString());
            if (salida.write(b) != b.size()) throw ErrorPresentacion(salida.Error());
            escritos += b.size();
            // For a total of 1000 bytes with 250 written, 100 - 100*750/1000 gives 25%. qMax
            // avoids a division by zero on an empty total.
            const int valor = 100 - int(100 * (total - escritos) / qMax<qint64>(total, 1));
            AvisarProgreso(valor, QStringLiteral("Porcentaje completado: %1%").arg(valor));
        }
        const QString error = salida.Confirmar();
        if (!error.isEmpty()) throw ErrorPresentacion(error);
        Entregados << destino;
        // The byte count is returned, and 0 means declined or failed. An empty source without a
        // header also returns 0.
        return total;
    } catch (const ErrorPresentacion& e) {
        salida.Abandonar();
        mensaje.Simple(e.Descripcion());
        return 0;
    }
}

int ClsFileDisk::CantidadVolumenes(qint64 largo, qint64 tamañoVolumen) {
    // The number of volumes is largo divided by the useful space per volume, rounded up. With 980
    // useful bytes per volume, 2000 bytes need (2000+979)/980 = 3 volumes. Empty input, or a
    // volume no larger than the header, counts as one volume.
    const qint64 util = tamañoVolumen - LargoEncabezado;
    if (largo <= 0 || util <= 0) return 1;
    return int((largo + util - 1) / util);
}

bool ClsFileDisk::PedirDiskette(const QString& ruta, qint64 necesarios, int volumen, int volumenes,
                                const QString& drive) {
    // Only a removable destination asks for the disk. Any answer other than Aceptar cancels.
    if (DestinoExtraible) {
        const int r = mensaje.Mostrar(QStringLiteral("Por favor inserte el diskette %1 de %2 en el "
                                                     "drive %3")
                                          .arg(volumen)
                                          .arg(volumenes)
                                          .arg(drive),
                                      TituloDiskette, clsMsgBox::Icono::Pregunta,
                                      clsMsgBox::Botones::AceptarCancelar, 1);
        if (r != clsMsgBox::Aceptar) {
            LimpiarProgreso();
            return false;
        }
    }
    if (yaexistearchivo(ruta)) {
        if (!Preguntar(
                QStringLiteral("El archivo ya existe en la unidad destino. Desea reemplazarlo?")))
            return false;
    }
    const QString raiz = QFileInfo(ruta).absolutePath();
    // This repeats the out-of-space message until enough bytes are free or the user gives up.
    auto espacioSuficiente = [&] {
        while (QStorageInfo(raiz).bytesAvailable() < necesarios) {
            if (ReintentarCancelar(MensajeError(61)) != clsMsgBox::Reintentar) return false;
        }
        return true;
    };
    // The folder is created if needed. When it cannot be written, the message is 70 if it exists
    // and 52 if it does not. After a retry, the free space is checked again. A false return always
    // means stop.
    while (!QDir().mkpath(raiz) || !QFileInfo(raiz).isWritable()) {
        if (ReintentarCancelar(MensajeError(QFileInfo(raiz).exists() ? 70 : 52)) !=
            clsMsgBox::Reintentar)
            return false;
        if (!espacioSuficiente()) return false;
    }
    return espacioSuficiente();
}

bool ClsFileDisk::MVolCopy(const QString& A_origen, const QString& A_dest, const QString& drive,
                           qint64 nDriveDim) {
    QFile origen(A_origen);
    // Here true means the copy stopped, and false means every volume was written. Entregar negates
    // the result.
    while (!origen.open(QIODevice::ReadOnly)) {
        if (ReintentarCancelar(MensajeError(NumeroError(origen.error()))) !=
            clsMsgBox::Reintentar) {
            LimpiarProgreso(QString());
            return true;
        }
    }
    const qint64 largo = origen.size();
    const int volumenes = CantidadVolumenes(largo, nDriveDim);
    // The amount left counts the data plus one header per volume. Each volume then asks for at
    // most one disk's worth of free space.
    qint64 restante = largo + qint64(LargoEncabezado) * volumenes;
    try {
        for (int v = 1; restante > 0; ++v) {
            const qint64 necesarios = qMin(restante, nDriveDim);
            // A removable disk is written at the drive root after each swap. Otherwise each volume
            // goes into a numbered subfolder such as "Disquete 01".
            const QString carpeta =
                DestinoExtraible
                    ? drive
                    : QDir(drive).filePath(
                          QStringLiteral("Disquete %1").arg(v, 2, 10, QLatin1Char('0')));
            const QString ruta = QDir(carpeta).filePath(A_dest);
            if (!PedirDiskette(ruta, necesarios, v, volumenes, drive)) {
                LimpiarProgreso();
                return true;
            }
            const qint64 alEmpezar = restante;
            SalidaSegura volumen(ruta);
            if (!volumen.Abrir()) throw ErrorPresentacion(volumen.Error());
            const QByteArray cabecera =
                Encabezado(v, volumenes, DarCantRegistros(IdArchivo > 0 ? IdArchivo : 1));
            if (volumen.write(cabecera) != cabecera.size())
                throw ErrorPresentacion(volumen.Error());
            restante -= cabecera.size();
            qint64 enVolumen = cabecera.size();
            // Each volume, header included, is filled up to nDriveDim bytes. The last volume ends
            // when the source does.
            while (!origen.atEnd() && enVolumen < nDriveDim) {
                const QByteArray b = origen.read(qMin(Bloque, nDriveDim - enVolumen));
                if (b.isEmpty()) throw ErrorPresentacion(MensajeError(NumeroError(origen.error())));
                if (volumen.write(b) != b.size()) throw ErrorPresentacion(volumen.Error());
                enVolumen += b.size();
                restante -= b.size();
                // Progress is measured against what was left when this volume began.
                const int valor = 100 - int(100 * restante / qMax<qint64>(alEmpezar, 1));
                AvisarProgreso(valor, QStringLiteral("%1%").arg(valor));
            }
            // Each volume is confirmed on its own, so volumes already written stay if a later one
            // fails.
            const QString error = volumen.Confirmar();
            if (!error.isEmpty()) throw ErrorPresentacion(error);
            Entregados << ruta;
        }
    } catch (const ErrorPresentacion& e) {
        mensaje.Simple(e.Descripcion());
        LimpiarProgreso(QString());
        return true;
    }
    return false;
}

bool ClsFileDisk::CopiaCarpeta(const QString& carpeta, const QString& origen) {
    if (carpeta.trimmed().isEmpty()) {
        mensaje.Simple(QStringLiteral("No se ha especificado correctamente el destino"));
        return false;
    }
    // The destination name comes from the long-name list. A Yes answer sets `reemplazar`, so
    // CopyFile does not ask again, and CopyFile writes the header before the source.
    const QString destino = QDir(carpeta).filePath(ColecNombreArchLargo.value(int(IdArchivo) - 1));
    const bool existe = yaexistearchivo(destino);
    if (existe) {
        const int r = mensaje.Mostrar(QStringLiteral("El archivo ya existe, desea reemplazarlo"),
                                      QStringLiteral("Atención"), clsMsgBox::Icono::Pregunta,
                                      clsMsgBox::Botones::SiNo, 2);
        if (r != clsMsgBox::Si) {
            mensaje.Simple(QStringLiteral("Generación cancelada por el usuario"));
            return false;
        }
    }
    return CopyFile(origen, destino, true, existe) > 0;
}

bool ClsFileDisk::CopiaLotrex(const QString& carpeta) {
    if (carpeta.trimmed().isEmpty()) {
        mensaje.Simple(QStringLiteral("No se ha especificado correctamente el destino"));
        return false;
    }
    // The package is copied without a header. CopyFile asks before replacing an existing file.
    return CopyFile(rutaLotrex, QDir(carpeta).filePath(NombreArchLotrex), false) > 0;
}

bool ClsFileDisk::Entregar(Medio medio, const QString& destino) {
    Entregados.clear();
    bool todo = true;
    bool alguno = false;
    // Files with no records are skipped. The result is true only when every file attempted
    // succeeded and at least one was attempted, so a delivery where every file was skipped returns
    // false.
    for (IdArchivo = 1; IdArchivo <= CantArchivos; ++IdArchivo) {
        if (DarCantRegistros(IdArchivo) == 0) continue;
        // The three work files of a delivery go whatever way it ends; the body stays.
        BorrarAlSalir limpieza{[this] { EliminarArchivos(); }};
        bool ok = false;
        switch (medio) {
        case Medio::Diskette:
            ok = EncriptoArchivo() &&
                 !MVolCopy(ArchivoTemp4, ColecNombreArchCorto.value(int(IdArchivo) - 1), destino,
                           TamañoDiskette);
            break;
        case Medio::CD:
            ok = EncriptoArchivo() && CopiaCarpeta(destino, ArchivoTemp4);
            break;
        case Medio::Plano:
            // A plain copy is the unencrypted body with its header in front.
            ok = CopiaCarpeta(destino, CuerpoActual());
            break;
        case Medio::Internet:
            EncriptarLotrex();
            if (NombreArchLotrex.isEmpty())
                mensaje.Simple(QStringLiteral("Se ha producido un error al generar!"));
            else
                ok = CopiaLotrex(destino);
            break;
        }
        todo = todo && ok;
        alguno = alguno || ok;
        // The success message appears only when the last file succeeds, so it is not shown when
        // that file was skipped.
        if (ok && IdArchivo == CantArchivos) {
            mensaje.Simple(MsgFinCorrecto);
            if (Progreso) Progreso(0, QStringLiteral("%0"));
        }
    }
    // IdArchivo is left on the last file whatever happened during the loop.
    IdArchivo = CantArchivos;
    return todo && alguno;
}
