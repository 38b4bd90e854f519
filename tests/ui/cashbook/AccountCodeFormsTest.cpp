/*
 * Checks the account code list and its entry form through the keyboard, the buttons and the stored
 * rows. Each test uses the cash book fixture's fresh database, writes codes directly into it and
 * opens the list on them. Since the entry form is modal, its handling is registered with Answer
 * before the key that opens it, and the results are checked after that key returns. Questions and
 * warnings go to the scripted prompter, which also supplies the replies.
 */
#include "CashBookFormFixture.h"

#include "ui/cashbook/TFrmGaejung.h"
#include "ui/cashbook/TFrmGaejungInput.h"
#include "ui/common/RecordGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

int Codes(Dm& dm)
{
    return dm.Scalar(u"SELECT count(*) FROM \"GAEJUNG\""_s).toInt();
}

}  // namespace

TEST_F(CashBookForms, AddingOffersTheNextCodeAndSavesNameAndKind)
{
    struct Case {
        int existing;  // "0001" … up to this one
        const char* offered;
    };
    // An empty table must offer the first code. Nine codes end at "0009", so the next one has to
    // carry into the tens and keep its four digits: "0010".
    for (const Case& c : {Case{0, "0001"}, Case{9, "0010"}}) {
        SCOPED_TRACE(c.offered);
        // Both rounds share one database, and the first leaves the code it added.
        dm().Run(u"DELETE FROM \"GAEJUNG\""_s);
        for (int i = 1; i <= c.existing; ++i)
            Code(u"%1"_s.arg(i, 4, 10, QChar(u'0')), u"계정%1"_s.arg(i), u"수입"_s);
        TFrmGaejung codes(dm());
        Show(&codes);
        codes.Grid()->setFocus();

        // "취소" writes nothing; then the code is entered by keyboard.
        Answer([](QDialog* d) { ButtonOf(d, u"취소"_s)->click(); });
        // Returns only after the cancelled form has closed, so the count below is final.
        QTest::keyClick(codes.Grid(), Qt::Key_Insert);
        ASSERT_EQ(Codes(dm()), c.existing);

        QString offered;
        Answer([&](QDialog* d) {
            auto* input = Active<TFrmGaejungInput>(d);
            // A failure leaves only this lambda; Answer then closes the form and the test reaches
            // its count check.
            ASSERT_TRUE(input);
            EXPECT_EQ(input->windowTitle(), u"계정 [등록/수정]"_s);
            offered = input->CodeEdit()->text();
            EXPECT_TRUE(input->CodeEdit()->isReadOnly());
            EXPECT_EQ(input->CodeEdit()->focusPolicy(), Qt::NoFocus);
            ASSERT_EQ(Focus(), input->NameEdit());
            Compose(u"재료비"_s);
            Key(Qt::Key_Return);
            // The focus may sit on the box itself or on a child widget inside it, so both are
            // accepted.
            ASSERT_TRUE(Focus() == input->KindBox() || input->KindBox()->isAncestorOf(Focus()));
            input->KindBox()->setCurrentText(u"지출"_s);
            Key(Qt::Key_Return);
            // Return has walked from name to kind to the confirm button, and one more Return there
            // saves.
            auto* ok = qobject_cast<QPushButton*>(Focus());
            ASSERT_TRUE(ok);
            EXPECT_EQ(ok->text(), u"확인"_s);
            Key(Qt::Key_Return);
        });
        QTest::keyClick(codes.Grid(), Qt::Key_Insert);
        EXPECT_EQ(offered, QString::fromLatin1(c.offered));
        ASSERT_EQ(Codes(dm()), c.existing + 1);
        // The new row must also be the current one, not merely present in the list.
        EXPECT_EQ(codes.Grid()->CurrentValue(u"GaejungCode"_s).toString(), QString::fromLatin1(c.offered));
        EXPECT_EQ(codes.Grid()->CurrentValue(u"GaejungName"_s).toString(), u"재료비"_s);
        EXPECT_EQ(codes.Grid()->CurrentValue(u"InorOut"_s).toString(), u"지출"_s);
    }
    EXPECT_TRUE(prompter.All().empty()) << prompter.LastText().toStdString();
}

TEST_F(CashBookForms, ALastCodeThatIsNoNumberIsReportedAndNothingIsAdded)
{
    Code(u"0001"_s, u"매출"_s, u"수입"_s);
    // "A1" sorts after "0001" and so is the last code, from which no next number can be formed.
    Code(u"A1"_s, u"옛 계정"_s, u"지출"_s);
    TFrmGaejung codes(dm());
    Show(&codes);
    // The warning takes the place of the entry form, so no dialog may open.
    EXPECT_EQ(ModalsDuring([&] { codes.Button(u"추가"_s)->click(); }), 0);
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning).size(), 1);
    EXPECT_EQ(Codes(dm()), 2);
}

TEST_F(CashBookForms, EditAndDeleteActOnTheCurrentCodeAndBookedLinesKeepTheirCopy)
{
    Code(u"0001"_s, u"매출"_s, u"수입"_s);
    Code(u"0002"_s, u"재료비"_s, u"지출"_s);
    // The booked line holds its own copy of the code's name, which the rename and the deletion
    // below must leave alone.
    dm().Run(
        u"INSERT INTO \"Account\" (No, No2, GDate, GaejungCode, GaejungName, Inpay, Outpay, Janpay) "
        "VALUES (1, 1, '2026-12-15', '0002', '재료비', 0, 700, -700)"_s);
    TFrmGaejung codes(dm());
    Show(&codes);
    // Rows count from 0, so this is "0002".
    codes.Grid()->SelectRow(1);
    codes.Grid()->setFocus();

    QStringList shown;
    Answer([&](QDialog* d) {
        auto* input = Active<TFrmGaejungInput>(d);
        ASSERT_TRUE(input);
        shown << input->CodeEdit()->text() << input->NameEdit()->text() << input->KindBox()->currentText();
        input->NameEdit()->setText(u"미용재료"_s);
        ButtonOf(input, u"확인"_s)->click();
    });
    QTest::keyClick(codes.Grid(), Qt::Key_Return);
    EXPECT_EQ(shown, (QStringList{u"0002"_s, u"재료비"_s, u"지출"_s}));
    EXPECT_EQ(dm().Scalar(u"SELECT GaejungName FROM \"GAEJUNG\" WHERE GaejungCode = '0002'"_s).toString(),
              u"미용재료"_s);

    // Replies are queued before the action that asks; this No must leave both codes in place.
    prompter.AnswerNo();
    QTest::keyClick(codes.Grid(), Qt::Key_Delete);
    ASSERT_EQ(prompter.Questions().size(), 1u);
    EXPECT_EQ(prompter.Questions()[0].text, u"계정코드를 삭제하시겠습니까?"_s);
    EXPECT_EQ(Codes(dm()), 2);

    prompter.AnswerYes();
    codes.Button(u"삭제"_s)->click();
    EXPECT_EQ(Codes(dm()), 1);
    EXPECT_EQ(codes.Grid()->RowCount(), 1);
    EXPECT_EQ(codes.Grid()->CurrentValue(u"GaejungCode"_s).toString(), u"0001"_s);
    // By now the code has been renamed and deleted, yet the booked line still reads as it was
    // written.
    EXPECT_EQ(dm().Scalar(u"SELECT GaejungCode || ' ' || GaejungName FROM \"Account\""_s).toString(), u"0002 재료비"_s);
    EXPECT_EQ(prompter.Unanswered(), 0);
}
