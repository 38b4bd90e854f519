/*
 * Lets the user find a customer by home phone, mobile phone, name or customer number and keeps the
 * chosen key in m_selected. btnFindClick cleans the text and searches by the checked kind: a
 * number that is found closes the dialog at once, other hits are listed in the grid, where
 * btnSelectClick takes the current row. The kind last used is restored in the constructor and
 * stored again in done.
 */
#include "ui/customers/TFrmGoFind.h"

#include "core/common/AppError.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/customers/CustomerSearchModel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Enter in the text edit finds and then empties the edit; Esc closes.
class FindTextKeys : public QObject {
public:
    FindTextKeys(QObject* parent, std::function<void()> onEnter, std::function<void()> onEsc)
        : QObject(parent), m_enter(std::move(onEnter)), m_esc(std::move(onEsc))
    {
    }

protected:
    // Returning true stops Enter and Esc here, so the dialog does not act on them a second time.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_enter();
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_esc();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_enter, m_esc;
};

}  // namespace

TFrmGoFind::TFrmGoFind(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(u"고객찾기"_s);
    m_text = new QLineEdit(this);

    auto* kindsBox = new QGroupBox(u"찾는 조건"_s, this);
    auto* kindsLayout = new QHBoxLayout(kindsBox);
    m_kinds = new QButtonGroup(this);
    // The position in this list becomes the button id, which Kind casts to CustomerSearch::Kind.
    // The order must therefore match that enum.
    const QStringList captions{u"자택전화"_s, u"이동전화"_s, u"성명"_s, u"고객번호"_s};
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions.at(i), kindsBox);
        m_kinds->addButton(b, i);
        kindsLayout->addWidget(b);
    }
    // idClicked comes from a click and not from setChecked, so SetKind leaves the focus alone.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int) { m_text->setFocus(); });

    auto* find = new QPushButton(u"찾기"_s, this);
    auto* select = new QPushButton(u"선택"_s, this);
    auto* cancel = new QPushButton(u"취소"_s, this);
    for (QPushButton* b : {find, select, cancel})
        b->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, &TFrmGoFind::btnFindClick);
    connect(select, &QPushButton::clicked, this, &TFrmGoFind::btnSelectClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_model = new CustomerSearchModel(dm, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // One fixed height for every row: tens of thousands of rows are never
    // measured (nor read) one by one.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    const int widths[] = {8, 10, 15, 15, 15};
    // Two characters are added as margin: the first column is 8 + 2 = 10 digits wide.
    for (int i = 0; i < 5; ++i)
        m_grid->setColumnWidth(i, (widths[i] + 2) * charWidth);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex&) { btnSelectClick(); });
    auto* gridKeys = new ListKeys(m_grid);
    gridKeys->Bind(Qt::Key_Return, [this] { btnSelectClick(); }).Bind(Qt::Key_Enter, [this] { btnSelectClick(); });
    gridKeys->OnClose([this] { reject(); });

    // The search reads the edit, so it has to run before the text is cleared.
    m_text->installEventFilter(new FindTextKeys(
        this,
        [this] {
            btnFindClick();
            m_text->clear();
        },
        [this] { reject(); }));

    auto* top = new QHBoxLayout;
    top->addWidget(m_text, 1);
    top->addWidget(find);
    top->addWidget(select);
    top->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(kindsBox);
    layout->addWidget(m_grid, 1);
    resize(640, 420);

    SetKind(CustomerSearch::RememberedKind());
    m_text->setFocus();
}

// With no button checked the id is -1, and the home phone is taken.
CustomerSearch::Kind TFrmGoFind::Kind() const
{
    const int id = m_kinds->checkedId();
    return id < 0 ? CustomerSearch::HomePhone : CustomerSearch::Kind(id);
}

// A kind without a button leaves the choice unchanged.
void TFrmGoFind::SetKind(CustomerSearch::Kind kind)
{
    if (QAbstractButton* b = m_kinds->button(int(kind)))
        b->setChecked(true);
}

void TFrmGoFind::btnFindClick()
{
    const QString text = CustomerSearch::CleanText(m_text->text());
    // The cleaned text goes back into the edit, so the user sees what is searched for.
    m_text->setText(text);
    if (text.isEmpty())
        return;
    try {
        if (Kind() == CustomerSearch::Number) {
            const qint64 no = CustomerSearch::FindNumber(m_dm, text);
            if (no == 0) {
                Prompter::Current().Information(u"행당고객번호가 없습니다."_s, this);
                return;
            }
            m_selected = no;
            accept();
            return;
        }
        const QList<qint64> nos = CustomerSearch::Find(m_dm, Kind(), text);
        // The model gets the result even when it is empty, before the message, so the grid is not
        // left on the previous search.
        m_model->SetCustomers(nos);
        if (nos.isEmpty()) {
            Prompter::Current().Information(u"찾는 고객이 없습니다."_s, this);
            return;
        }
        m_grid->selectRow(0);
        // With the focus in the grid, the next Enter selects the first hit.
        m_grid->setFocus();
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
    }
}

void TFrmGoFind::btnSelectClick()
{
    // Without a current row the index has row -1. A key of 0 leaves the dialog open.
    const qint64 no = m_model->NoAt(m_grid->currentIndex().row());
    if (no == 0)
        return;
    m_selected = no;
    accept();
}

// accept and reject both end in done, so the kind is remembered after a cancelled search too.
void TFrmGoFind::done(int result)
{
    CustomerSearch::RememberKind(Kind());
    QDialog::done(result);
}

}  // namespace velmira
