/*
 * Paints a greeting picture in memory and shows it above two lines of text in a frameless dialog.
 * The constructor builds everything and makes the dialog the event filter of the picture label,
 * since a QLabel has no clicked signal. The button, the picture and the closing keys all end in
 * accept(), so exec() returns Accepted for each of them.
 */
#include "ui/messaging/TFrmMessage.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
// A bouquet of soft circles: the window needs no picture file.
QPixmap GreetingPicture(const QSize& size)
{
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(255, 236, 242));
    sky.setColorAt(1, QColor(255, 205, 220));
    p.fillRect(pix.rect(), sky);
    const QColor petals[] = {QColor(244, 143, 177), QColor(240, 98, 146), QColor(255, 183, 77), QColor(186, 104, 200)};
    // At 420 x 240 the centres run from x = 42 to 378 in steps of 42, y goes 80, 120, 160 and
    // round again, and the radii are 22, 28 and 34. The colours start over after four circles.
    for (int i = 0; i < 9; ++i) {
        const int x = size.width() * (i + 1) / 10, y = size.height() / 2 + ((i % 3) - 1) * size.height() / 6;
        p.setBrush(petals[i % 4]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(x, y), 22 + (i % 3) * 6, 22 + (i % 3) * 6);
    }
    QFont f = p.font();
    f.setPixelSize(size.height() / 5);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pix.rect(), Qt::AlignCenter, u"축하합니다"_s);
    return pix;
}
}  // namespace

TFrmMessage::TFrmMessage(const QString& line1, const QString& line2, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_picture = new QLabel(this);
    m_picture->setPixmap(GreetingPicture(QSize(420, 240)));
    m_picture->setScaledContents(true);
    m_picture->installEventFilter(this);

    QFont font(u"굴림"_s);
    // Families are tried in this order, so a system without the first one can fall back to a Nanum
    // font.
    font.setFamilies({u"굴림"_s, u"NanumGothic"_s, u"Nanum Gothic"_s});
    font.setPixelSize(16);
    font.setBold(true);
    m_label1 = new QLabel(line1, this);
    m_label2 = new QLabel(line2, this);
    for (QLabel* l : {m_label1, m_label2}) {
        l->setFont(font);
        l->setStyleSheet(u"color: green;"_s);
        l->setAlignment(Qt::AlignCenter);
    }
    auto* close = new QPushButton(u"닫기"_s, this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* strip = new QWidget(this);
    strip->setAutoFillBackground(true);
    strip->setStyleSheet(u"background: white;"_s);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->addWidget(m_label1);
    stripLayout->addWidget(m_label2);
    stripLayout->addWidget(close, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture, 1);
    layout->addWidget(strip);
    // The size has to be set before the move, which centres by rect(). On a free area of 1920 x
    // 1040 at the origin, (959, 519) minus (209, 179) puts the corner at (750, 340).
    resize(420, 360);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    close->setFocus();
}

void TFrmMessage::keyPressEvent(QKeyEvent* event)
{
    // Esc is taken here because QDialog would answer it with reject(); other keys keep their usual
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reacts to the release of whichever mouse button and swallows it; other events go on to the
// label.
bool TFrmMessage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velmira
