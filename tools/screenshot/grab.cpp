// Saves a picture of the X display (the one in DISPLAY) as a PNG file:
//   esocial-grab <file.png> [x y width height [caption]]
// With a rectangle, only that part is kept; with a caption, a title bar
// holding it is drawn above the picture (a virtual display has no window
// manager to draw one). Used by take-screenshot.sh.
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 6 && argc != 7) {
        std::fprintf(stderr, "uso: esocial-grab <arquivo.png> [x y largura altura [titulo]]\n");
        return 2;
    }
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) {
        std::fprintf(stderr, "sem tela\n");
        return 1;
    }
    QPixmap imagem = argc >= 6 ? tela->grabWindow(0, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]))
                               : tela->grabWindow(0);
    if (argc == 7) {
        const int altura = 28;
        QPixmap comTitulo(imagem.width(), imagem.height() + altura);
        comTitulo.fill(QColor(0x2b, 0x57, 0x9a));
        QPainter pintor(&comTitulo);
        pintor.drawPixmap(0, altura, imagem);
        QFont fonte = pintor.font();
        fonte.setBold(true);
        pintor.setFont(fonte);
        pintor.setPen(Qt::white);
        pintor.drawText(QRect(10, 0, imagem.width() - 20, altura), Qt::AlignVCenter | Qt::AlignLeft,
                        QString::fromUtf8(argv[6]));
        pintor.end();
        imagem = comTitulo;
    }
    if (imagem.isNull() || !imagem.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    return 0;
}
