#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class clsMsgBox;

// The coordinator of every file handed to the agency. It creates the work files, runs the
// caller's body writer, and delivers the body: encrypted to a folder ("CD") or split into
// diskette-sized volumes, or packed for Internet presentation. Work files live in the temporary
// folder and are removed after each delivery and when the object goes away, also on failure.
class ClsFileDisk {
public:
    // Plano is no tab of the media screen: the presentation file in clear (header line + body)
    // copied to a folder, for the batch command.
    enum class Medio { Diskette, CD, Internet, Plano };

    static constexpr int LargoEncabezado = 20;
    static constexpr qint64 TamañoDiskette = 1400000;

    explicit ClsFileDisk(clsMsgBox& mensaje, QString carpetaPrograma = {});
    ~ClsFileDisk();
    ClsFileDisk(const ClsFileDisk&) = delete;
    ClsFileDisk& operator=(const ClsFileDisk&) = delete;

    QString DirTemp;        // the temporary folder, ending with "/"
    QStringList ColecTemp1; // work file of each body; item 0 is file 1
    long CantArchivos = 1;
    long IdArchivo = 0;
    QString ArchivoTemp2; // header line + body
    QString ArchivoTemp3; // the encryption program's output
    QString ArchivoTemp4; // that output without its first LargoEncabezado bytes
    QStringList ColecNombreArchCorto;
    QStringList ColecNombreArchLargo;
    QString NombreArchLotrex; // the packed file's name in DirTemp; empty when packing failed

    // The body writer (the calling screen's GenerarDiskette), run once by GenerarDiskette.
    std::function<void()> objPasar;
    // Runs the body writer inside the waiting window; without one it runs directly.
    std::function<void(const std::function<void()>&)> Esperar;
    // The progress bar value and the percentage label of the media screen.
    std::function<void(int valor, const QString& etiqueta)> Progreso;
    // Lets pending window events run while a copy or the encryption program goes on.
    std::function<void()> Eventos;
    // The encryption program; empty: "cifrador" of the program folder, else of the search path.
    QString ProgramaCifrador;
    // The packing step; empty: the packing library of the program folder. Returns the library's
    // status and, on 0, the full path of the package in `archivo`.
    std::function<int(const QString& entrada, QString& archivo)> Empaquetar;
    // Removable media take one volume after another at the same path; a folder that is not one
    // receives each volume in its own subfolder "Disquete NN".
    bool DestinoExtraible = false;
    // Every file the last delivery wrote.
    QStringList Entregados;

    void LimpiarNombreArchivos();
    void InicializarNombreArchivos(const QString& nForm, const QString& NMagico);
    void InicializarPestañas(bool HDiskette, bool HCD, bool HB64);
    bool HayPestaña(Medio medio) const;

    // Creates the work files anew and clears the record counters. Throws ErrorPresentacion.
    void InicializarTemporarios();
    void SumarCantRegistros(long id);
    long DarCantRegistros(long id) const;
    void ReiniciarCantRegistros(long id);

    // Creates the work files and runs the body writer once (inside Esperar).
    void GenerarDiskette();

    // "HEAD10 vv nn rrrrrr\n". Throws ErrorPresentacion past 999999 records.
    static QByteArray Encabezado(int volumen, int volumenes, long registros);

    // Aceptar of the media screen for one medium: every file with records is delivered to
    // `destino` (a folder, or a removable medium's root for diskettes). True when every file
    // was delivered; each refusal or failure has been told to the user.
    bool Entregar(Medio medio, const QString& destino);

    bool EncriptoArchivo();
    void EncriptarLotrex();
    // Returns the bytes written, 0 when refused or failed.
    // `reemplazar`: the user already agreed to replace an existing destination (not asked again).
    qint64 CopyFile(const QString& origen, const QString& destino, bool Encabezado,
                    bool reemplazar = false);
    // True on failure or cancel.
    bool MVolCopy(const QString& A_origen, const QString& A_dest, const QString& drive,
                  qint64 nDriveDim);
    // The number of volumes of a body of `largo` bytes: each volume holds one header.
    static int CantidadVolumenes(qint64 largo, qint64 tamañoVolumen);
    bool yaexistearchivo(const QString& archi) const;
    void EliminarArchivos();
    void BorrarFijo();

    static QString FCad(const QString& Cadena);
    static QString DevolverStringSinÑuflo(QString& texto);
    // The message of the error table for an error number.
    static QString MensajeError(int numero);

private:
    // Copies `origen` to the folder under the file's name with the header line in front.
    bool CopiaCarpeta(const QString& carpeta, const QString& origen);
    bool CopiaLotrex(const QString& carpeta);
    bool PedirDiskette(const QString& ruta, qint64 necesarios, int volumen, int volumenes,
                       const QString& drive);
    bool ArmarTemp2();
    void AvisarProgreso(int valor, const QString& etiqueta);
    void LimpiarProgreso(const QString& panel = QStringLiteral("0 %"));
    bool Preguntar(const QString& texto) const;
    int ReintentarCancelar(const QString& texto) const;
    QString CrearTemporario();
    QString Cifrador() const;
    QString CuerpoActual() const;

    clsMsgBox& mensaje;
    QString carpetaPrograma;
    std::vector<long> cantRegistros;
    bool hDiskette = true, hCD = true, hB64 = true;
    QString rutaLotrex;  // full path of the package
    QString copiaLotrex; // the named copy handed to the packing step
};
