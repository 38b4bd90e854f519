// The widgets of the message form: the top panel and its five pages.

#include "core/messaging/EmoticonStore.h"
#include "core/messaging/XroshotText.h"
#include "ui/messaging/TFrmXroshot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

// For numbers the form shows and the user cannot type. It starts at 0 because no count has arrived
// when the form opens.
QLineEdit* NumberBox(QWidget* parent)
{
    auto* box = new QLineEdit(u"0"_s, parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(90);
    return box;
}

// The pattern has to match the whole text, so a typed hyphen is refused: typing 02-123 leaves
// 02123. An empty box passes as well, since * allows zero digits.
QLineEdit* DigitsBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    // The box is the validator's parent and deletes it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
    return box;
}

}  // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// Ten rows of five and one of four make 54 texts. The table in BuildSmsPage has 11 rows and 5
// columns to match and has to grow with this list.
const QList<QStringList>& TFrmXroshot::Palette()
{
    static const QList<QStringList> palette = {
        {u"*^^*"_s, u"♡.♡"_s, u"@_@"_s, u"☞_☜"_s, u"ㅠ.ㅠ"_s},
        {u"↖(^-^)↗"_s, u"*♥o♥*"_s, u"Θ_Θ"_s, u"(( > < ))"_s, u"q.p"_s},
        {u"(*^ㅡ^*)"_s, u"(⌒.^)^ε^)"_s, u"~o~"_s, u"⊙.⊙"_s, u"T.T"_s},
        {u"^____^"_s, u"^_~♥"_s, u"(g_g)"_s, u"(o).(o)"_s, u"`_`"_s},
        {u"(*^▽^*)"_s, u"(^*^)kiss"_s, u"(-.-)Zz"_s, u"★.★"_s, u"(!_!)"_s},
        {u"@[_]~~"_s, u"＼(`0`ㆀ)"_s, u"@_O"_s, u"┏(` `)┛"_s, u"@)-)-"_s},
        {u"『"_s, u"』"_s, u"※"_s, u"☆"_s, u"★"_s},
        {u"→"_s, u"←"_s, u"↑"_s, u"↓"_s, u"↔"_s},
        {u"◁"_s, u"◀"_s, u"▷"_s, u"▶"_s, u"♡"_s},
        {u"♥"_s, u"♧"_s, u"◈"_s, u"▣"_s, u"♨"_s},
        {u"☏"_s, u"☎"_s, u"☜"_s, u"☞"_s},
    };
    return palette;
}

// Qt takes the Tab order from the order of creation: the id, then the password, then the buttons.
// Enter in the id field moves along that order to the password, so creating the fields in another
// sequence changes where it lands.
QWidget* TFrmXroshot::BuildTopPanel()
{
    auto* panel = new QWidget(this);
    m_userId = new QLineEdit(panel);
    m_password = new QLineEdit(panel);
    m_password->setEchoMode(QLineEdit::Password);
    m_login = new QPushButton(u"크로샷 접속"_s, panel);
    m_close = new QPushButton(u"닫기"_s, panel);
    m_join = new QPushButton(u"신규 가입"_s, panel);
    m_member = new QPushButton(u"개인정보 변경"_s, panel);
    m_result = new QPushButton(u"전송 결과 확인"_s, panel);
    m_charge = new QPushButton(u"이용 요금 조회"_s, panel);
    m_success = NumberBox(panel);
    m_failed = NumberBox(panel);
    m_sent = NumberBox(panel);
    m_balance = new QLabel(u"현재잔액 : 0"_s, panel);
    m_balance->setObjectName(u"현재잔액"_s);
    // Push buttons in a dialog are auto-default, so Enter in a line edit could press one of these
    // and close the form or open a web page.
    for (QPushButton* b : {m_login, m_close, m_join, m_member, m_result, m_charge})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(u"아이디"_s, panel), 0, 0);
    grid->addWidget(m_userId, 0, 1);
    grid->addWidget(new QLabel(u"비밀번호"_s, panel), 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(m_login, 0, 2);
    grid->addWidget(m_close, 1, 2);
    grid->addWidget(m_join, 0, 3);
    grid->addWidget(m_member, 1, 3);
    grid->addWidget(m_result, 0, 4);
    grid->addWidget(m_charge, 1, 4);
    grid->addWidget(new QLabel(u"성공인원수"_s, panel), 0, 5);
    grid->addWidget(m_success, 0, 6);
    grid->addWidget(new QLabel(u"실패인원수"_s, panel), 1, 5);
    grid->addWidget(m_failed, 1, 6);
    grid->addWidget(new QLabel(u"발송인원수"_s, panel), 0, 7);
    grid->addWidget(m_sent, 0, 8);
    // One row high and two columns wide, below the label and the box of the sent count.
    grid->addWidget(m_balance, 1, 7, 1, 2);
    return panel;
}

// The table starts with no rows: the list is read when m_readList is pressed, not while the page
// is built.
QWidget* TFrmXroshot::BuildListPage()
{
    auto* page = new QWidget(this);
    m_grid = new QTableWidget(0, 5, page);
    m_grid->setHorizontalHeaderLabels({u"순번"_s, u"선택"_s, u"성명"_s, u"이동전화"_s, u"전화번호"_s});
    m_grid->verticalHeader()->hide();
    // Cells cannot be opened for typing; code can still change them.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listProgress = new QProgressBar(page);
    m_count = NumberBox(page);
    m_checkAll = new QPushButton(u"모두 선택"_s, page);
    m_uncheckAll = new QPushButton(u"선택 해제"_s, page);
    m_readList = new QPushButton(u"발송 명단 읽기"_s, page);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_listProgress, 1);
    bottom->addWidget(new QLabel(u"명단수"_s, page));
    bottom->addWidget(m_count);
    bottom->addWidget(m_checkAll);
    bottom->addWidget(m_uncheckAll);
    bottom->addWidget(m_readList);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    return page;
}

// Returns the widgets without a layout, so each page places them itself. The caller must keep the
// result in its Reserve member, because the constructor connects the check box from there.
TFrmXroshot::Reserve TFrmXroshot::BuildReserve(QWidget* parent)
{
    Reserve r;
    r.check = new QCheckBox(u"예약발송"_s, parent);
    r.date = new QDateEdit(parent);
    r.date->setDisplayFormat(u"yyyy-MM-dd"_s);
    r.date->setCalendarPopup(true);
    r.hour = new QComboBox(parent);
    // Two digits padded with zero: 7 becomes 07. As the items start at 0, index and hour are
    // equal, and setCurrentIndex(9) below picks 09.
    for (int h = 0; h < 24; ++h)
        r.hour->addItem(u"%1"_s.arg(h, 2, 10, QChar(u'0')));
    r.hour->setCurrentIndex(9);
    r.minute = new QComboBox(parent);
    // Six items, 00 to 50; the index times ten is the minute.
    for (int m = 0; m < 60; m += 10)
        r.minute->addItem(u"%1"_s.arg(m, 2, 10, QChar(u'0')));
    // Matches the unticked check box. toggled fires only on a change, so the state at the start
    // has to be set by hand.
    for (QWidget* w : std::initializer_list<QWidget*>{r.date, r.hour, r.minute})
        w->setEnabled(false);
    return r;
}

QWidget* TFrmXroshot::BuildSmsPage()
{
    auto* page = new QWidget(this);
    m_smsSubject = new QLineEdit(page);
    m_smsCallBack = DigitsBox(page);
    m_smsText = new QPlainTextEdit(page);
    m_smsText->setPlaceholderText(u"내용을 입력하세요"_s);
    // textChanged has not fired yet, so the counter needs its first text here.
    m_smsCounter = new QLabel(u"0/80 Byte"_s, page);
    m_smsReserve = BuildReserve(page);
    m_smsSend = new QPushButton(u"문자 발송"_s, page);
    // Stays off until a login allows text messages.
    m_smsSend->setEnabled(false);
    m_smsProgress = new QProgressBar(page);
    // The size is fixed here: FillPalette sets items but adds no rows or columns.
    m_palette = new QTableWidget(11, 5, page);
    m_palette->horizontalHeader()->hide();
    m_palette->verticalHeader()->hide();
    m_palette->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // This layout and the next two are made without a parent; addLayout further down hands them
    // over, and the page's layout then owns them.
    auto* fields = new QFormLayout;
    fields->addRow(u"문자제목"_s, m_smsSubject);
    fields->addRow(u"회신번호"_s, m_smsCallBack);
    auto* reserve = new QHBoxLayout;
    reserve->addWidget(m_smsReserve.check);
    reserve->addWidget(m_smsReserve.date);
    reserve->addWidget(m_smsReserve.hour);
    reserve->addWidget(m_smsReserve.minute);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_smsText, 1);
    left->addWidget(m_smsCounter);
    left->addLayout(reserve);
    left->addWidget(m_smsSend);
    left->addWidget(m_smsProgress);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(m_palette, 1);
    // The group is created with the form as its parent; adding it here moves it under the page.
    layout->addWidget(BuildSavedTexts(), 1);
    return page;
}

// Has to run before the constructor's connections, which use the theme box, the list and both
// buttons made here.
QWidget* TFrmXroshot::BuildSavedTexts()
{
    auto* group = new QGroupBox(u"테마별 이모티콘"_s, this);
    m_theme = new QComboBox(group);
    m_theme->setPlaceholderText(u"선택"_s);
    m_theme->addItems(EmoticonStore::Themes());
    // No theme is chosen at first, and -1 makes the box show its placeholder. The constructor
    // connects currentIndexChanged later, so ThemeChanged does not run for this.
    m_theme->setCurrentIndex(-1);
    m_saved = new QTreeWidget(group);
    m_saved->setRootIsDecorated(false);
    m_saved->setHeaderLabels({u"NO"_s, u"내용"_s});
    m_saveText = new QPushButton(u"발송 내용 저장"_s, group);
    m_deleteText = new QPushButton(u"삭제"_s, group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_saveText);
    buttons->addWidget(m_deleteText);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_theme);
    layout->addWidget(m_saved, 1);
    layout->addLayout(buttons);
    return group;
}

// Has the same fields and reservation row as the text page, and adds the number of answers and the
// choice of which phone number goes first.
QWidget* TFrmXroshot::BuildVoicePage()
{
    auto* page = new QWidget(this);
    m_voiceSubject = new QLineEdit(page);
    m_voiceCallBack = DigitsBox(page);
    m_voiceText = new QPlainTextEdit(page);
    m_voiceText->setPlaceholderText(u"전송할 내용을 입력하세요"_s);
    m_voiceCounter = new QLabel(u"0/1,000 Byte"_s, page);
    m_voiceReserve = BuildReserve(page);
    m_answer = new QCheckBox(u"답변 받기"_s, page);
    m_answerCount = new QComboBox(page);
    // Index 0 stands for one answer, so the index is one less than the count.
    m_answerCount->addItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s});
    // The constructor ties this to the answer check box, which starts unticked.
    m_answerCount->setEnabled(false);
    auto* basic = new QGroupBox(u"기본 발송 정보"_s, page);
    // Radio buttons with the same parent exclude each other, so sharing the group box is enough to
    // keep one of the two chosen.
    m_telFirst = new QRadioButton(u"전화번호"_s, basic);
    m_mobileFirst = new QRadioButton(u"이동전화"_s, basic);
    m_telFirst->setChecked(true);
    auto* basicLayout = new QVBoxLayout(basic);
    basicLayout->addWidget(m_telFirst);
    basicLayout->addWidget(m_mobileFirst);
    // Tells the user the fallback: with 전화번호 chosen, a person without that number is reached on
    // the mobile one, and the other way round.
    basicLayout->addWidget(
        new QLabel(u"전화번호: 전화번호가 없으면 이동전화로 보냅니다.\n"
                   u"이동전화: 이동전화가 없으면 전화번호로 보냅니다."_s,
                   basic));
    m_voiceSend = new QPushButton(u"음성 발송"_s, page);
    // Like the text button, off until a login allows this kind of message.
    m_voiceSend->setEnabled(false);
    m_voiceProgress = new QProgressBar(page);

    auto* fields = new QFormLayout;
    fields->addRow(u"메세지 제목"_s, m_voiceSubject);
    fields->addRow(u"회신번호"_s, m_voiceCallBack);
    auto* reserve = new QHBoxLayout;
    reserve->addWidget(m_voiceReserve.check);
    reserve->addWidget(m_voiceReserve.date);
    reserve->addWidget(m_voiceReserve.hour);
    reserve->addWidget(m_voiceReserve.minute);
    auto* answer = new QHBoxLayout;
    answer->addWidget(m_answer);
    answer->addWidget(new QLabel(u"응답갯수"_s, page));
    answer->addWidget(m_answerCount);
    answer->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_voiceText, 1);
    left->addWidget(m_voiceCounter);
    left->addLayout(reserve);
    left->addLayout(answer);
    auto* right = new QVBoxLayout;
    right->addWidget(basic);
    // The stretch takes the spare height and pushes the send button and its bar to the bottom of
    // the column.
    right->addStretch(1);
    right->addWidget(m_voiceSend);
    right->addWidget(m_voiceProgress);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    layout->addLayout(right, 1);
    return page;
}

// Puts each text in the cell with its own row and column, and the table takes ownership of the
// items. The last row has four texts, so item(10, 4) stays null and code reading a clicked cell
// has to allow for that.
void TFrmXroshot::FillPalette()
{
    // Drops old items but keeps the 11 x 5 size, so a repeated call starts from empty cells.
    m_palette->clearContents();
    const QList<QStringList>& palette = Palette();
    for (int row = 0; row < palette.size(); ++row)
        for (int column = 0; column < palette[row].size(); ++column)
            m_palette->setItem(row, column, new QTableWidgetItem(palette[row][column]));
}

}  // namespace velmira
