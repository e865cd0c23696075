// Writes the program's menu icon in the sizes of the hicolor theme, from the program's own
// picture: kestal-icono ORIGEN.png CARPETA -> CARPETA/<N>x<N>/apps/kestal.png
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: kestal-icono ORIGEN.png CARPETA\n");
        return 2;
    }
    const QImage origen(QString::fromLocal8Bit(argv[1]));
    if (origen.isNull()) {
        std::fprintf(stderr, "no se pudo leer %s\n", argv[1]);
        return 1;
    }
    for (const int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // The picture fills a rounded square; the corners stay transparent.
        QImage icono(lado, lado, QImage::Format_ARGB32_Premultiplied);
        icono.fill(Qt::transparent);
        QPainter p(&icono);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath borde;
        borde.addRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        p.setClipPath(borde);
        p.drawImage(QRect(0, 0, lado, lado), origen);
        p.end();
        const QString carpeta =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(lado);
        if (!QDir().mkpath(carpeta) ||
            !icono.save(carpeta + QStringLiteral("/kestal.png"), "PNG")) {
            std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(carpeta));
            return 1;
        }
    }
    return 0;
}
