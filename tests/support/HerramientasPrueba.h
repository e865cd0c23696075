#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Outside readers the tests check printed output with: poppler's pdftotext and zbar's zbarimg.
namespace HerramientasPrueba {

inline QString Ejecutar(const QString& programa, const QStringList& argumentos,
                        int* salida = nullptr) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) {
        if (salida) *salida = -1;
        return {};
    }
    if (salida) *salida = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text, pages separated by form feeds.
inline QString TextoPdf(const QString& pdf) {
    return Ejecutar(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// Every barcode zbar reads in the image, one per line.
inline QStringList Barras(const QString& imagen) {
    return Ejecutar(QStringLiteral("zbarimg"),
                    {QStringLiteral("-q"), QStringLiteral("--raw"), imagen})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QString Reportes() {
    return QStringLiteral(KESTAL_FUENTES "/reports");
}

} // namespace HerramientasPrueba
