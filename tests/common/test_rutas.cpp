/*
 * Tests path helpers: splitting a path into folder and file name, ending a path with a separator,
 * cutting a string at a NUL, and the folders DirWindows and DirSystemWindows give.
 */
#include "common/a_c_file.h"
#include "common/a_c_w.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Rutas, SplitsFolderAndFileNameWithEitherSeparator) {
    struct Caso {
        QString direccion, carpeta, archivo;
    };
    // The split is at the later of the last '/' and the last '\\', and that separator belongs to
    // neither part. With no separator, the folder is empty.
    const Caso casos[] = {
        {"C:\\PROG\\DATOS.MDB", "C:\\PROG", "DATOS.MDB"},
        {"/home/ana/Kestal/Kestal.mdb", "/home/ana/Kestal", "Kestal.mdb"},
        {"/home/ana/Kestal/", "/home/ana/Kestal", ""},
        {"C:\\PROG\\", "C:\\PROG", ""},
        {"/opt/x\\y.mdb", "/opt/x", "y.mdb"},
        {"/Kestal.mdb", "", "Kestal.mdb"},
        {"Kestal.mdb", "", "Kestal.mdb"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(a_c_file::DarPath(c.direccion), c.carpeta) << c.direccion.toStdString();
        EXPECT_EQ(a_c_file::DarNomArch(c.direccion), c.archivo) << c.direccion.toStdString();
    }
}

TEST(Rutas, AgregarBarraEndsAPathWithOneSeparatorAndLeavesAnEndedOneAsItWas) {
    struct Caso {
        QString antes, despues;
    };
    // Trailing spaces are trimmed before '/' is added. A path that already ends in a separator
    // followed by spaces stays as it was.
    const Caso casos[] = {
        {"/opt/kestal", "/opt/kestal/"},    {"/opt/kestal/", "/opt/kestal/"},
        {"/opt/kestal   ", "/opt/kestal/"}, {"/opt/kestal/  ", "/opt/kestal/  "},
        {"C:\\PROG\\", "C:\\PROG\\"},
    };
    for (const Caso& c : casos) {
        QString path = c.antes;
        a_c_w::agregarBarra(path);
        EXPECT_EQ(path, c.despues) << c.antes.toStdString();
    }
}

TEST(Rutas, SacarUltimoCutsAtTheFirstNul) {
    // Everything from the first NUL on is dropped.
    EXPECT_EQ(a_c_w::SacarUltimo(QString("/usr/share") + QChar(0) + "basura" + QChar(0)),
              "/usr/share");
    EXPECT_EQ(a_c_w::SacarUltimo("/usr/share"), "/usr/share");
}

TEST(Rutas, DesktopFoldersAreTheUserFolderOfFontsAndTheProgramDataFolder) {
    QTemporaryDir dir;
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    // XDG_DATA_HOME points at a temporary folder while both calls run, and is restored before the
    // assertions.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString windows = a_c_w::DirWindows();
    const QString sistema = a_c_w::DirSystemWindows();
    if (antes.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", antes);
    // The fonts folder the font configuration reads is DirWindows() + "fonts/".
    EXPECT_EQ(windows, dir.path() + "/");
    // The second folder lies inside the first and differs from it.
    EXPECT_TRUE(sistema.startsWith(dir.path() + "/")) << sistema.toStdString();
    EXPECT_TRUE(sistema.endsWith("/"));
    EXPECT_NE(sistema, windows);
}
