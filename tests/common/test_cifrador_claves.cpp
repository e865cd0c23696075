#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

// The encryption program's key generation, run as a separate process as a user would.
namespace {

// Sets the process's umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t nueva) : anterior(::umask(nueva)) {}
    ~Umask() { ::umask(anterior); }

private:
    mode_t anterior;
};

mode_t Permisos(const QString& ruta) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
    return st.st_mode & 07777;
}

TEST(CifradorClaves, LaClaveSecretaSoloLaLeeSuDuenoYLaPublicaTodos) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString publica = dir.filePath(QStringLiteral("publica.hex"));
    const QString secreta = dir.filePath(QStringLiteral("secreta.hex"));
    // A secret key already there from an earlier, careless run is replaced by a private one.
    QFile vieja(secreta);
    ASSERT_TRUE(vieja.open(QIODevice::WriteOnly));
    vieja.close();
    ASSERT_EQ(::chmod(QFile::encodeName(secreta).constData(), 0644), 0);

    const Umask umask(022);
    QProcess p;
    p.start(qEnvironmentVariable("KESTAL_DIST", QStringLiteral(KESTAL_DIST)) +
                QStringLiteral("/cifrador"),
            {QStringLiteral("/G"), publica, secreta});
    ASSERT_TRUE(p.waitForFinished(30000)) << p.errorString().toStdString();
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    EXPECT_EQ(Permisos(secreta), mode_t(0600));
    EXPECT_EQ(Permisos(publica), mode_t(0644));
    EXPECT_EQ(QFileInfo(secreta).size(), 65); // 64 hexadecimal digits and a line end
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
