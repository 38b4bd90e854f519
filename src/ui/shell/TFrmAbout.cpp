/*
 * Builds a grid of caption and value labels once, then fills in the values each time the dialog is
 * shown. The caption text itself is the key that links the two steps: the constructor stores each
 * value label under its caption and FormActivate() finds it again through ValueOf(). The picture
 * and the button both close the dialog as accepted.
 */
#include "ui/shell/TFrmAbout.h"

#include "core/common/SellerInfo.h"
#include "core/shell/SystemFacts.h"
#include "ui/common/PictureView.h"
#include "ui/shell/BuiltInPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// These texts are lookup keys as well as labels, and their order is the row order. The comparison
// is exact, spaces included, so a caption changed here must change in FormActivate() too.
const QString kCaptions[] = {u"운영체제:"_s,  u"사 용 자:"_s, u"회  사:"_s,    u"메모리:"_s,
                             u"HomePage :"_s, u"Email   :"_s, u"판 매 처 :"_s, u"전화 번호:"_s};

// The address is percent-encoded and then HTML-escaped, and the text is escaped as well, so
// characters such as "&" or "<" cannot break the markup.
QString Link(const QString& href, const QString& text)
{
    return u"<a href=\"%1\">%2</a>"_s.arg(QString::fromUtf8(QUrl(href).toEncoded()).toHtmlEscaped(),
                                          text.toHtmlEscaped());
}

}  // namespace

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent), m_picture(new PictureView(this))
{
    setObjectName(u"FrmAbout"_s);
    setWindowTitle(u"프로그램 정보"_s);
    m_picture->setFixedSize(150, 100);
    // The fixed size has to be set first, because the splash is drawn at the widget's current
    // size, 150 by 100.
    m_picture->SetPicture(BuiltInPictures::Splash(m_picture->size()));
    m_picture->setCursor(Qt::PointingHandCursor);
    connect(m_picture, &PictureView::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    int row = 0;
    for (const QString& caption : kCaptions) {
        auto* value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextBrowserInteraction);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(value, row, 1);
        m_values.emplace_back(caption, value);
        ++row;
    }
    auto* ok = new QPushButton(u"확인"_s, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    top->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// Returns null for a caption that is not in the list.
QLabel* TFrmAbout::ValueOf(const QString& caption) const
{
    for (const auto& [c, label] : m_values)
        if (c == caption)
            return label;
    return nullptr;
}

void TFrmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFrmAbout::FormActivate()
{
    const SystemFacts facts = SystemFacts::Read();
    const SellerInfo seller = SellerInfo::Read();
    ValueOf(u"운영체제:"_s)->setText(facts.os);
    ValueOf(u"사 용 자:"_s)->setText(facts.owner);
    ValueOf(u"회  사:"_s)->setText(facts.organisation);
    ValueOf(u"메모리:"_s)->setText(SystemFacts::MemoryText(facts.memoryMb));
    // The test is on the text and not on the address: without an email the address would still be
    // "mailto:", and a link with nothing to click would be set.
    for (const auto& [caption, href, text] : {std::tuple{u"HomePage :"_s, seller.home, seller.home},
                                              std::tuple{u"Email   :"_s, u"mailto:"_s + seller.email, seller.email}}) {
        QLabel* label = ValueOf(caption);
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);
        label->setText(text.isEmpty() ? QString() : Link(href, text));
    }
    ValueOf(u"판 매 처 :"_s)->setText(seller.name);
    ValueOf(u"전화 번호:"_s)->setText(seller.tel);
}

}  // namespace velmira
