/*
 * Edits one customer record on four tabs. The Build methods create the inputs and register most of
 * them in m_controls under the lower-cased field name; Load and Collect walk that table and copy
 * values between the widgets and a Customer through Customer::Binding(). The two date edits and
 * the memo are held in members and copied separately. Saving runs the input checks, then Collect,
 * then CustomerRegister, and the dialog closes once the record is stored. Leaving the resident
 * number, choosing a calendar mark or pressing Enter in a postcode fills in related fields.
 */
#include "ui/customers/TFrmGoInput.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerAge.h"
#include "core/customers/CustomerNumberChange.h"
#include "core/customers/CustomerRegister.h"
#include "core/customers/CustomerStore.h"
#include "core/customers/ResidentNumber.h"
#include "core/customers/ThisYearSolarDate.h"
#include "core/customers/ZipcodeBook.h"
#include "core/db/Schema.h"
#include "core/staff/StaffNames.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"
#include "ui/customers/TFrmGonoEdit.h"
#include "ui/customers/TFrmPostFind.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QStringList kMoneyFields{u"Outpay"_s, u"Incount"_s, u"BonusJanPay"_s, u"MiPay"_s, u"IssueCnt"_s};

// Up/Down in a drop-down keep choosing its items, as staff expect.
class ComboArrows : public QObject {
public:
    ComboArrows(QComboBox* combo, std::function<void()> changed) : QObject(combo), m_combo(combo), m_changed(changed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // Down adds 1 and Up subtracts 1, and the bounds test stops at both ends. With two
                // items and index -1, Down gives 0 and then 1; a further Down gives 2 and changes
                // nothing. Up from 0 gives -1, so the arrows cannot blank a combo that has a
                // value.
                const int next = m_combo->currentIndex() + (key == Qt::Key_Down ? 1 : -1);
                if (next >= 0 && next < m_combo->count()) {
                    m_combo->setCurrentIndex(next);
                    // setCurrentIndex does not emit activated, so the callback has to be called
                    // here. It is empty for combos such as Sex that have no follow-up.
                    if (m_changed)
                        m_changed();
                }
                // The key is consumed at the ends of the list too, so the combo's own key handling
                // does not see it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_combo;
    std::function<void()> m_changed;
};

// Runs an action when a control loses the focus.
class OnLeave : public QObject {
public:
    OnLeave(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The action runs before the control has handled FocusOut itself; the event is then passed
        // on so the control can finish its own work.
        if (event->type() == QEvent::FocusOut)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// The caption goes in column 0. Two widgets take columns 1 and 2; a single one spans both, so the
// rows end at the same edge.
void AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* a, QWidget* b = nullptr)
{
    grid->addWidget(new QLabel(caption), row, 0);
    if (b) {
        grid->addWidget(a, row, 1);
        grid->addWidget(b, row, 2);
    } else {
        grid->addWidget(a, row, 1, 1, 2);
    }
}

}  // namespace

TFrmGoInput::TFrmGoInput(Dm& dm, qint64 customerNo, const Customer& newCustomer, const QString& imagesDir,
                         QWidget* parent)
    : QDialog(parent), m_dm(dm), m_customerNo(customerNo), m_imagesDir(imagesDir)
{
    setWindowTitle(u"회원 정보"_s);
    m_pages = new QTabWidget(this);
    const QStringList titles{u"신상정보"_s, u"직장정보"_s, u"거래정보"_s, u"기타"_s};
    QList<QWidget*> pages;
    for (const QString& t : titles) {
        pages << new QWidget(m_pages);
        m_pages->addTab(pages.last(), t);
    }
    BuildPersonal(pages.at(0));
    BuildWork(pages.at(1));
    BuildAccount(pages.at(2));
    BuildOther(pages.at(3));

    auto* save = new QPushButton(u"저장(F9)"_s, this);
    auto* cancel = new QPushButton(u"취소(Esc)"_s, this);
    for (QPushButton* b : {save, cancel}) {
        // In a dialog, Enter would press an auto-default button. Enter is needed for the postcode
        // search, so this is switched off, and click focus keeps both buttons out of the Tab
        // order.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    }
    connect(save, &QPushButton::clicked, this, &TFrmGoInput::btnSaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    m_keys = new FormKeys(this);
    m_keys->Bind(Qt::Key_F9, [this] { btnSaveClick(); }).Bind(Qt::Key_Escape, [this] { reject(); });
    m_keys->OnEnter(Control(u"Post1"_s), [this] { PostEnter(true); });
    m_keys->OnEnter(Control(u"Post2"_s), [this] { PostEnter(false); });
    KeepComboArrows(static_cast<QComboBox*>(Control(u"bEm"_s)), &TFrmGoInput::bEmChange);
    KeepComboArrows(static_cast<QComboBox*>(Control(u"mEm"_s)), &TFrmGoInput::mEmChange);
    for (const QString& f : {u"Sex"_s, u"Dmto"_s, u"Dmyn"_s, u"Damdang"_s})
        KeepComboArrows(static_cast<QComboBox*>(Control(f)), nullptr);

    // This has to follow the Build calls, because Load fills what they registered in m_controls.
    // Setting values here does not run bEmChange or mEmChange, so the stored ybirthDay, Nai and
    // yMarryday are shown as they are.
    Load(customerNo != 0 ? CustomerStore::Load(dm, customerNo).value_or(Customer{}) : newCustomer);
    m_pages->setCurrentIndex(0);
    Control(u"Name"_s)->setFocus();
}

// Registering the input is what makes Load and Collect handle it, so the field name must be one
// that Customer::Binding() knows.
QLineEdit* TFrmGoInput::Line(const QString& field, QWidget* parent, bool tabStop)
{
    auto* edit = new QLineEdit(parent);
    // The limit comes from the Gomast column, so typed text cannot outgrow it. Fields that are not
    // string columns keep the default limit.
    if (const FieldDef* f = Schema::Require(u"Gomast"_s).Field(field); f && f->type == FieldType::String)
        edit->setMaxLength(f->size);
    if (!tabStop)
        edit->setFocusPolicy(Qt::ClickFocus);
    // Control() lower-cases the name it is given, so a key stored in mixed case would not be
    // found.
    m_controls.insert(field.toLower(), edit);
    return edit;
}

NumberEdit* TFrmGoInput::Number(const QString& field, const QString& caption, QWidget* parent, bool whole)
{
    auto* edit = new NumberEdit(parent);
    edit->SetCaption(caption);
    edit->SetWholeNumbers(whole);
    m_controls.insert(field.toLower(), edit);
    return edit;
}

QComboBox* TFrmGoInput::Combo(const QString& field, const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    // Adding items to an empty combo selects the first one. Going back to -1 keeps it from looking
    // like a choice already made.
    combo->setCurrentIndex(-1);
    m_controls.insert(field.toLower(), combo);
    return combo;
}

// Joins the two ways of choosing an item: the filter reports arrow keys, and activated reports a
// pick from the list. Neither reacts to setCurrentIndex called from code, so loading a record does
// not trigger onChange. The combo owns its filter, and both are destroyed together.
void TFrmGoInput::KeepComboArrows(QComboBox* combo, void (TFrmGoInput::*onChange)())
{
    combo->installEventFilter(new ComboArrows(
        combo, onChange ? std::function<void()>([this, onChange] { (this->*onChange)(); }) : std::function<void()>()));
    if (onChange)
        connect(combo, &QComboBox::activated, this, [this, onChange](int) { (this->*onChange)(); });
}

void TFrmGoInput::BuildPersonal(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* gono = Line(u"Gono"_s, page);
    auto* change = new QPushButton(u"변경"_s, page);
    change->setFocusPolicy(Qt::NoFocus);
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, &TFrmGoInput::btnChangeClick);
    m_birthDay = new DateEdit(page);
    m_birthDay->SetCaption(u"생일"_s);
    m_marryDay = new DateEdit(page);
    m_marryDay->SetCaption(u"기념일"_s);
    auto* juno = Line(u"Juno"_s, page);
    auto* email = Line(u"Email"_s, page);
    email->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);

    int row = 0;
    AddRow(grid, row++, u"고객번호"_s, gono, change);
    AddRow(grid, row++, u"성   명"_s, Line(u"Name"_s, page), Line(u"NameEng"_s, page));
    AddRow(grid, row++, u"전화번호"_s, Line(u"Tel1"_s, page));
    AddRow(grid, row++, u"이동전화"_s, Line(u"Handphone"_s, page));
    AddRow(grid, row++, u"주민번호"_s, juno);
    AddRow(grid, row++, u"성  별"_s, Combo(u"Sex"_s, {u"남"_s, u"여"_s}, page));
    AddRow(grid, row++, u"생   일"_s, m_birthDay, Combo(u"bEm"_s, {u"양"_s, u"음"_s}, page));
    // ThisYear writes this field, so Tab skips it, but it can still be clicked and edited.
    AddRow(grid, row++, u"올해생일"_s, Line(u"ybirthDay"_s, page, false));
    auto* nai = Number(u"Nai"_s, u"나  이"_s, page, true);
    nai->SetDisplayFormat(QString());
    AddRow(grid, row++, u"나  이"_s, nai);
    AddRow(grid, row++, u"기념일"_s, m_marryDay, Combo(u"mEm"_s, {u"양"_s, u"음"_s}, page));
    AddRow(grid, row++, u"올해기념"_s, Line(u"yMarryday"_s, page, false));
    AddRow(grid, row++, u"우편번호"_s, Line(u"Post1"_s, page, false),
           new QLabel(u"<-- 읍면동을 입력하고 엔터하세요."_s));
    AddRow(grid, row++, u"자택주소"_s, Line(u"Juso11"_s, page, false));
    AddRow(grid, row++, QString(), Line(u"Juso12"_s, page));
    AddRow(grid, row++, u"이메일"_s, email);
    AddRow(grid, row++, u"발송처"_s, Combo(u"Dmto"_s, {u"자택"_s, u"직장"_s}, page));
    AddRow(grid, row++, u"발송여부"_s, Combo(u"Dmyn"_s, {u"발송함"_s, u"발송안함"_s}, page));

    // The resident number: "-" after the sixth character, checked on leaving.
    connect(juno, &QLineEdit::textEdited, this, [juno](const QString& text) {
        // textEdited fires for user edits and not for setText, so adding the dash does not call
        // this handler again. Typing the sixth character of "800101" gives "800101-".
        if (text.size() == 6)
            juno->setText(text + u'-');
        // Up to and including the dash, the cursor is put at the end so that typing goes on after
        // it. Longer text keeps the cursor where it is, which allows corrections in the middle.
        if (juno->text().size() <= 7)
            juno->setCursorPosition(int(juno->text().size()));
    });
    juno->installEventFilter(new OnLeave(this, [this] { JunoLeft(); }));

    const QStringList order{u"Gono"_s, u"Name"_s, u"NameEng"_s, u"Tel1"_s, u"Handphone"_s, u"Juno"_s, u"Sex"_s};
    QWidget* previous = nullptr;
    // Links each widget to the one passed before it, so the order of the calls below is the Tab
    // order. Fields that take focus by click are left out.
    auto chain = [&previous](QWidget* w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (const QString& f : order)
        chain(Control(f));
    chain(m_birthDay);
    chain(Control(u"bEm"_s));
    chain(nai);
    chain(m_marryDay);
    chain(Control(u"mEm"_s));
    for (const QString& f : {u"Juso12"_s, u"Email"_s, u"Dmto"_s, u"Dmyn"_s})
        chain(Control(f));
}

void TFrmGoInput::BuildWork(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    int row = 0;
    AddRow(grid, row++, u"직  업"_s, Line(u"Jikup"_s, page));
    AddRow(grid, row++, u"직  장"_s, Line(u"Company"_s, page));
    AddRow(grid, row++, u"부  서"_s, Line(u"Buseo"_s, page));
    AddRow(grid, row++, u"직  위"_s, Line(u"Jikwi"_s, page));
    AddRow(grid, row++, u"전  화"_s, Line(u"Tel2"_s, page));
    AddRow(grid, row++, u"팩  스"_s, Line(u"Fax"_s, page));
    // PostEnter(false) fills Post2 and Juso21 from the chosen address, so Tab passes over both and
    // goes on to Juso22.
    AddRow(grid, row++, u"우편번호"_s, Line(u"Post2"_s, page, false),
           new QLabel(u"<-- 읍면동을 입력하고 엔터하세요."_s));
    AddRow(grid, row++, u"주  소"_s, Line(u"Juso21"_s, page, false));
    AddRow(grid, row++, QString(), Line(u"Juso22"_s, page));
    grid->setRowStretch(row, 1);
}

void TFrmGoInput::BuildAccount(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    int row = 0;
    AddRow(grid, row++, u"총매출액"_s, Number(u"Outpay"_s, u"총매출액"_s, page, false));
    AddRow(grid, row++, u"방문횟수"_s, Number(u"Incount"_s, u"방문횟수"_s, page, false));
    AddRow(grid, row++, u"적립금액"_s, Number(u"BonusJanPay"_s, u"적립금액"_s, page, false));
    AddRow(grid, row++, u"미수금액"_s, Number(u"MiPay"_s, u"미수금액"_s, page, false));
    AddRow(grid, row++, u"발급횟수"_s, Number(u"IssueCnt"_s, u"발급횟수"_s, page, false));
    AddRow(grid, row++, u"등록일"_s, Line(u"FirstDate"_s, page));
    AddRow(grid, row++, u"최종방문"_s, Line(u"LastDate"_s, page));
    grid->setRowStretch(row, 1);
}

void TFrmGoInput::BuildOther(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // The leading blank entry lets the user clear an assigned name again.
    const QStringList staff = QStringList{QString()} + StaffNames(m_dm);
    auto* damdang = Combo(u"Damdang"_s, staff, page);
    m_memo = new QPlainTextEdit(page);
    int row = 0;
    AddRow(grid, row++, u"담 당 자"_s, damdang);
    AddRow(grid, row++, u"방문동기"_s, Line(u"VisitMotive"_s, page));
    AddRow(grid, row++, u"취  미"_s, Line(u"Chuimi"_s, page));
    grid->addWidget(new QLabel(u"메  모"_s), row, 0, Qt::AlignTop);
    grid->addWidget(m_memo, row, 1, 1, 2);
    grid->setRowStretch(row, 1);
}

void TFrmGoInput::Load(const Customer& customer)
{
    // The whole record is kept because Collect starts from it; fields without a control would
    // otherwise be lost on saving.
    m_customer = customer;
    const RowBinding<Customer>& binding = Customer::Binding();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        // A control for a field the customer does not have throws here.
        const QVariant v = binding.Get(customer, it.key());
        if (auto* number = qobject_cast<NumberEdit*>(it.value()))
            number->SetValue(v.toDouble());
        else if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            line->setText(v.toString());
        else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            // With the list "", "A", "B" and a stored "C", findText gives -1, so "C" is appended
            // and selected at index 3. Without this the combo would be blank, and Collect would
            // replace the stored name with empty text.
            const int index = combo->findText(v.toString());
            if (index < 0 && !v.toString().isEmpty()) {
                combo->addItem(v.toString());  // a value no longer on the list stays shown
                combo->setCurrentIndex(combo->count() - 1);
            } else {
                // Empty text is shown as no selection, even when the list has a blank entry;
                // currentText() is empty in both cases, so it saves the same.
                combo->setCurrentIndex(v.toString().isEmpty() ? -1 : index);
            }
        }
    }
    m_birthDay->SetDateText(customer.birthDay);
    m_marryDay->SetDateText(customer.marryDay);
    m_memo->setPlainText(customer.memo);
}

Customer TFrmGoInput::Collect() const
{
    // Starts from the loaded record and overwrites what the form shows, so the remaining fields
    // keep their loaded values.
    Customer out = m_customer;
    const RowBinding<Customer>& binding = Customer::Binding();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        // A number field left empty is collected as 0.
        if (auto* number = qobject_cast<NumberEdit*>(it.value()))
            binding.Set(out, it.key(), number->ValueOr(0));
        else if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            binding.Set(out, it.key(), line->text());
        else if (auto* combo = qobject_cast<QComboBox*>(it.value()))
            binding.Set(out, it.key(), combo->currentText());
    }
    out.birthDay = m_birthDay->DateText();
    out.marryDay = m_marryDay->DateText();
    out.memo = m_memo->toPlainText();
    return out;
}

void TFrmGoInput::btnSaveClick()
{
    // A failed number or date check ends the save before anything is collected or written.
    if (!NumberEdit::CheckAll(this) || !DateEdit::CheckAll(this))
        return;
    try {
        const Customer customer = Collect();
        // Saving an existing customer keeps this number. Register gets a pointer to it so that it
        // can hand back the number of the new record.
        qint64 saved = m_customerNo;
        const CustomerRegister::Outcome outcome =
            m_customerNo == 0 ? CustomerRegister::Register(m_dm, customer, &saved)
                              : CustomerRegister::Save(m_dm, m_customerNo, customer, m_imagesDir);
        if (outcome == CustomerRegister::Outcome::NumberInUse) {
            Prompter::Current().Information(CustomerNumberChange::InUseMessage(), this);
            // Gono is on the first tab, which has to be in front before the field can take the
            // focus. The dialog stays open with the input intact.
            m_pages->setCurrentIndex(0);
            Control(u"Gono"_s)->setFocus();
            return;
        }
        m_savedNo = saved;
        accept();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmGoInput::btnChangeClick()
{
    auto* gono = static_cast<QLineEdit*>(Control(u"Gono"_s));
    // For a stored customer the current number is read from the database, since the text in the
    // form may have been typed over. A new customer has just the text.
    const std::optional<Customer> stored =
        m_customerNo != 0 ? CustomerStore::Load(m_dm, m_customerNo) : std::optional<Customer>();
    const QString current = stored ? stored->gono : gono->text();
    TFrmGonoEdit dialog(m_dm, m_customerNo, current, m_imagesDir, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // For a stored customer the dialog has already carried out the change by now, so cancelling
    // this form afterwards does not take it back.
    gono->setText(dialog.NewNumber());
}

void TFrmGoInput::JunoLeft()
{
    auto* juno = static_cast<QLineEdit*>(Control(u"Juno"_s));
    if (juno->text().isEmpty())
        return;
    const JunoCheck check = CheckJuno(juno->text());
    auto* sex = static_cast<QComboBox*>(Control(u"Sex"_s));
    // A valid number sets sex and birthday, and an invalid one clears both, so values from an
    // earlier number do not linger. NoValues leaves the fields and the focus alone.
    switch (check.outcome) {
        case JunoCheck::Outcome::Valid:
            sex->setCurrentIndex(sex->findText(check.sex));
            m_birthDay->SetDateText(check.birthDate);
            break;
        case JunoCheck::Outcome::Invalid:
            sex->setCurrentIndex(-1);
            m_birthDay->SetDateText(QString());
            break;
        case JunoCheck::Outcome::NoValues:
            return;
    }
    // After the focus change under way has finished.
    QWidget* bEm = Control(u"bEm"_s);
    // bEm is the timer's context object, so the call is dropped if the combo is destroyed first.
    // The focus goes there because the birthday still needs its calendar mark.
    QTimer::singleShot(0, bEm, [bEm] { bEm->setFocus(); });
}

// Writes this year's solar date for a stored date into target and, if withAge is set, the age into
// Nai. With an empty date, no result or an AppError, the fields keep what they had.
void TFrmGoInput::ThisYear(DateEdit* date, QComboBox* mark, QLineEdit* target, bool withAge)
{
    if (date->IsEmpty())
        return;
    const int year = Clock::Today().year();
    try {
        LunarCalendar calendar;
        // The mark's text, 양 or 음, is passed along with the date and tells the conversion which
        // calendar the date is in.
        const std::optional<QString> solar = ThisYearSolarDate(date->DateText(), mark->currentText(), year, calendar);
        if (!solar)
            return;
        target->setText(*solar);
        // The age is optional as well: without one, Nai keeps its value although the date has been
        // written.
        if (const std::optional<int> age = AgeInYear(date->DateText(), year); withAge && age)
            static_cast<NumberEdit*>(Control(u"Nai"_s))->SetValue(*age);
    } catch (const AppError&) {
        // An incomplete date or one the calendar cannot convert: leave the fields.
    }
}

void TFrmGoInput::bEmChange()
{
    ThisYear(m_birthDay, static_cast<QComboBox*>(Control(u"bEm"_s)), static_cast<QLineEdit*>(Control(u"ybirthDay"_s)),
             true);
}

// An anniversary must not touch Nai, which belongs to the birthday, hence false for the age.
void TFrmGoInput::mEmChange()
{
    ThisYear(m_marryDay, static_cast<QComboBox*>(Control(u"mEm"_s)), static_cast<QLineEdit*>(Control(u"yMarryday"_s)),
             false);
}

// Enter in a postcode field either searches by district name or moves on. home selects the Post1,
// Juso11 and Juso12 set; otherwise the work address fields are used.
void TFrmGoInput::PostEnter(bool home)
{
    auto* post = static_cast<QLineEdit*>(Control(home ? u"Post1"_s : u"Post2"_s));
    auto* line1 = static_cast<QLineEdit*>(Control(home ? u"Juso11"_s : u"Juso21"_s));
    auto* line2 = static_cast<QLineEdit*>(Control(home ? u"Juso12"_s : u"Juso22"_s));
    const QString text = post->text();
    // Text starting with a digit counts as a finished postcode: "06236" just moves to the second
    // address line, while "역삼동" is looked up.
    if (text.isEmpty() || text.at(0).isDigit()) {
        line2->setFocus();
        return;
    }
    const QList<ZipcodeRow> rows = ZipcodeBook::FindByDong(m_dm, text);
    if (rows.isEmpty()) {
        Prompter::Current().Information(u"자료가 없습니다."_s, this);
        return;
    }
    TFrmPostFind picker(rows, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    const ZipcodeRow row = picker.Selected();
    // Nothing is written until a row has been accepted, so cancelling the picker leaves the
    // address as it was. The postcode then replaces the search text.
    line1->setText(row.AddressLine1());
    line2->setText(row.AddressLine2());
    post->setText(row.zipcode);
    line2->setFocus();
    // The cursor goes behind the inserted text with nothing selected, so the user can add the rest
    // of the address without overwriting it.
    line2->end(false);
}

}  // namespace velmira
