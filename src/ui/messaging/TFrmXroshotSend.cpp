// The people, the message texts and the sending of the message form.

#include "core/common/AppError.h"
#include "core/messaging/EmoticonStore.h"
#include "core/messaging/RecipientList.h"
#include "core/messaging/XroshotBatchBuilder.h"
#include "core/messaging/XroshotListReader.h"
#include "core/messaging/XroshotSendCheck.h"
#include "core/messaging/XroshotSession.h"
#include "core/messaging/XroshotText.h"
#include "ui/common/Prompter.h"
#include "ui/messaging/TFrmXroshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextCursor>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

// Used as the column indexes of m_grid both when ReadListClick writes the cells and when Rows
// reads them back, so the two must go on sharing these names.
enum Column { Seq, Check, Name, Mobile, Telephone };

// Builds a cell that can be selected but not typed in; Rows later reads these texts back as data,
// so they must stay as they were loaded.
QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Needed after setPlainText, which leaves the caret at the start of the text. textCursor() returns
// a copy, so moving it has no effect until it is set back.
void CaretToEnd(QPlainTextEdit* edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
}

}  // namespace

// Fills the grid from m_recipients in two steps: the reader builds all rows while the callback
// drives the progress bar, then the cells are made. The old rows and the count are cleared first,
// so they are not on display during the read.
void TFrmXroshot::ReadListClick()
{
    m_grid->setRowCount(0);
    m_count->setText(u"0"_s);
    const QList<XroshotRow> rows = XroshotListReader::Read(m_recipients, [this](qint64 done, qint64 count) {
        // QProgressBar takes int, so 64-bit counts are capped at INT_MAX rather than wrapped to a
        // negative number.
        m_listProgress->setRange(0, int(qMin<qint64>(count, INT_MAX)));
        m_listProgress->setValue(int(qMin<qint64>(done, INT_MAX)));
    });
    // Repainting is held back until every cell is in place; it must be switched on again below or
    // the grid stays frozen.
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const XroshotRow& r = rows[i];
        m_grid->setItem(i, Seq, Cell(QString::number(r.seq)));
        auto* check = new QTableWidgetItem;
        // Without ItemIsEditable the box can be ticked but no text can be typed beside it.
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        check->setCheckState(r.checked ? Qt::Checked : Qt::Unchecked);
        m_grid->setItem(i, Check, check);
        m_grid->setItem(i, Name, Cell(r.name));
        m_grid->setItem(i, Mobile, Cell(r.mobile));
        m_grid->setItem(i, Telephone, Cell(r.telephone));
    }
    m_grid->setUpdatesEnabled(true);
    // The English locale groups digits whatever the system locale is: 1234 rows show as "1,234".
    m_count->setText(QLocale(QLocale::English).toString(rows.size()));
}

// Relies on each row having a Check item, which ReadListClick gives it; item() returns null for a
// cell never set.
void TFrmXroshot::CheckAll(bool checked)
{
    for (int i = 0; i < m_grid->rowCount(); ++i)
        m_grid->item(i, Check)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Rebuilds the rows from the grid, not from the list first read, so the user's current ticks are
// what gets sent. The number survives toInt() because it was written without digit grouping.
QList<XroshotRow> TFrmXroshot::Rows() const
{
    QList<XroshotRow> rows;
    rows.reserve(m_grid->rowCount());
    for (int i = 0; i < m_grid->rowCount(); ++i) {
        rows.append({m_grid->item(i, Seq)->text().toInt(), m_grid->item(i, Check)->checkState() == Qt::Checked,
                     m_grid->item(i, Name)->text(), m_grid->item(i, Mobile)->text(),
                     m_grid->item(i, Telephone)->text()});
    }
    return rows;
}

// Collects the voice or the SMS half of the form into one message and passes it to the session
// with the batches built from the ticked grid. Does nothing while the session is busy, so a second
// click cannot start another send. Batches that are not Ok still go to Send; only the count label
// is left as it was.
void TFrmXroshot::SendClick(XroshotKind kind)
{
    if (m_session->IsBusy())
        return;
    const bool voice = kind == XroshotKind::Voice;
    const VoiceNumber preference = m_mobileFirst->isChecked() ? VoiceNumber::Mobile : VoiceNumber::Telephone;
    const XroshotBatches batches = XroshotBatchBuilder::Build(Rows(), kind, preference);
    if (batches.Ok())
        m_count->setText(QLocale(QLocale::English).toString(batches.total));

    XroshotMessage message;
    message.kind = kind;
    message.subject = (voice ? m_voiceSubject : m_smsSubject)->text();
    message.callBack = (voice ? m_voiceCallBack : m_smsCallBack)->text();
    message.text = (voice ? m_voiceText : m_smsText)->toPlainText();
    const Reserve& reserve = voice ? m_voiceReserve : m_smsReserve;
    // The reservation stays unset unless its box is ticked. The hour is the list index itself and
    // the minutes go in steps of ten: index 3 gives 30.
    if (reserve.check->isChecked())
        message.reserved =
            XroshotReservation{reserve.date->date(), reserve.hour->currentIndex(), reserve.minute->currentIndex() * 10};
    // The list starts at one answer, so index 0 means 1; SMS messages never get a count.
    if (voice && m_answer->isChecked())
        message.answerCount = m_answerCount->currentIndex() + 1;

    // The kind is recorded and the button disabled before Send runs, so anything it triggers
    // during the call already finds both.
    m_sending = kind;
    (voice ? m_voiceSend : m_smsSend)->setEnabled(false);
    m_session->Send(message, batches);
}

// Updates the counter and, when EditSms had to cut the text, writes the shortened text back. That
// write raises textChanged again, so m_editingSms makes the nested call return at once. The prompt
// comes last, when the text is already cut and the flag is clear.
void TFrmXroshot::SmsTextChanged()
{
    if (m_editingSms)
        return;
    const XroshotText::SmsEdit edit = XroshotText::EditSms(m_smsText->toPlainText());
    m_smsCounter->setText(edit.counter);
    if (!edit.cut)
        return;
    m_editingSms = true;
    m_smsText->setPlainText(edit.text);
    CaretToEnd(m_smsText);
    m_editingSms = false;
    Prompter::Current().Information(XroshotText::FullMessage(), this);
}

void TFrmXroshot::VoiceTextChanged()
{
    m_voiceCounter->setText(XroshotText::VoiceCounter(m_voiceText->toPlainText()));
}

// Appends the clicked symbol to the end of the SMS, not at the caret. Empty cells are ignored, and
// when AppendToSms returns no text the message stays unchanged.
void TFrmXroshot::PaletteClick(int row, int column)
{
    const QTableWidgetItem* item = m_palette->item(row, column);
    if (!item || item->text().isEmpty())
        return;
    if (const std::optional<QString> text = XroshotText::AppendToSms(m_smsText->toPlainText(), item->text())) {
        m_smsText->setPlainText(*text);
        CaretToEnd(m_smsText);
    }
}

// Switching on sets the date to today and the hour to the default one; the minute keeps its last
// choice. Switching off only disables the fields.
void TFrmXroshot::ReserveToggled(const Reserve& reserve, bool on)
{
    if (on) {
        // The first eight characters are the day: "20240309" becomes 9 March 2024.
        reserve.date->setDate(QDate::fromString(XroshotSendCheck::NowText().left(8), u"yyyyMMdd"_s));
        reserve.hour->setCurrentIndex(XroshotSendCheck::DefaultReservedHour());
    }
    reserve.date->setEnabled(on);
    reserve.hour->setEnabled(on);
    reserve.minute->setEnabled(on);
}

// Reloads the saved texts of the chosen theme, whose list index is the number the store is asked
// for. The list is emptied first, so with no theme or a failed read it stays empty.
void TFrmXroshot::ThemeChanged()
{
    m_saved->clear();
    const int theme = m_theme->currentIndex();
    if (theme < 0)
        return;
    try {
        const QList<SavedText> texts = EmoticonStore(m_dm).List(theme);
        // Column 0 holds the number DeleteTextClick removes by, column 1 the text
        // SavedTextDoubleClick copies.
        for (const SavedText& t : texts)
            m_saved->addTopLevelItem(new QTreeWidgetItem({QString::number(t.num), t.text}));
    } catch (const AppError& e) {
        Prompter::Current().Message(Prompter::Icon::Error, u"에러 발생!"_s, e.message(), this);
    }
}

void TFrmXroshot::SaveTextClick()
{
    const QString text = m_smsText->toPlainText();
    if (text.isEmpty()) {
        Prompter::Current().Information(u"저장할 내용이 없습니다."_s, this);
        return;
    }
    // Index 0 is refused here along with no selection, although ThemeChanged does list it.
    if (m_theme->currentIndex() <= 0) {
        Prompter::Current().Information(u"저장할 테마를 선택하세요."_s, this);
        return;
    }
    try {
        EmoticonStore(m_dm).Save(m_theme->currentIndex(), text);
    } catch (const AppError& e) {
        Prompter::Current().Message(Prompter::Icon::Error, u"에러 발생!"_s, e.message(), this);
    }
    ThemeChanged();
}

// Removes the selected text by the number in column 0. The reload afterwards destroys the tree
// items, so current must not be used past it.
void TFrmXroshot::DeleteTextClick()
{
    QTreeWidgetItem* current = m_saved->currentItem();
    if (m_theme->currentIndex() < 0 || !current)
        return;
    try {
        EmoticonStore(m_dm).Remove(current->text(0).toInt());
    } catch (const AppError& e) {
        Prompter::Current().Message(Prompter::Icon::Error, u"에러 발생!"_s, e.message(), this);
    }
    ThemeChanged();
}

// Replaces the whole message, unlike a palette click, which adds to it.
void TFrmXroshot::SavedTextDoubleClick()
{
    if (QTreeWidgetItem* current = m_saved->currentItem())
        m_smsText->setPlainText(current->text(1));
}

}  // namespace velmira
