#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/types.h>

// The one way the program writes a file it hands out or keeps: the contents go to a file without a
// name (or, where the file system cannot do that, a hidden one) in the destination's folder; every
// write is checked, and Confirmar() flushes, syncs and only then renames it over the destination.
// The rename replaces whatever is at the name, a symbolic link included, instead of writing
// through it, and nothing is deleted first: on any failure, or when the object goes away without
// Confirmar(), the destination keeps what it held. A kill before the rename leaves nothing behind.
// Failures read as Spanish text naming the cause ("No hay suficiente espacio en …").
class SalidaSegura : public QIODevice {
public:
    explicit SalidaSegura(const QString& archivo);
    ~SalidaSegura() override;
    SalidaSegura(const SalidaSegura&) = delete;
    SalidaSegura& operator=(const SalidaSegura&) = delete;

    // Prepares the work file beside the destination and opens the device for writing; false with
    // Error() set when it cannot.
    bool Abrir();
    // Puts what was written in place of the destination. "" or the failure (Error()).
    QString Confirmar();
    // Drops what was written; the destination is untouched.
    void Abandonar();

    // The first failure ("" while none): "No se pudo escribir el archivo '…': <cause>".
    QString Error() const { return error; }
    bool Fallo() const { return !error.isEmpty(); }
    // The Spanish text for a system error number while writing in `carpeta`.
    static QString Causa(int numero, const QString& carpeta);
    // Writes as on a file system without unnamed files (hidden named work files, noted in the
    // run's work folder so that a sweep finds them after a kill). For tests.
    static void SinArchivosAnonimos(bool sin);

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override;

private:
    bool Volcar();
    bool FalloSistema(int numero);
    bool Fallar(const QString& motivo);
    void Cerrar();

    QString archivo;
    QString carpeta;
    QString temporal; // the hidden name, when the work file has one
    QByteArray pendiente;
    int fd = -1;
    qint64 enArchivo = 0; // bytes of the file before `pendiente`
    bool sinNombre = false;
    bool confirmado = false;
    QString error;
};
