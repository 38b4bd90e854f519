/*
 * Describes the database layout as data: for each table its name, file name, fields, key field and
 * indexes. Small helpers turn one field into a FieldDef, one list gathers the tables, and
 * Schema::Tables() builds that list once and hands the same one to each caller. SqlBuilder checks
 * and spells column names by these definitions, and SchemaUpgrade takes its column types from
 * them. A field added here therefore changes the SQL text at once, while a database file that
 * already exists needs an ADD COLUMN of its own.
 */
#include "core/db/Schema.h"

namespace velmira {

namespace {

constexpr const char* kMoney = ",0;-,0";
constexpr const char* kHours = ",.00";

// S("Gono", 16) becomes VARCHAR(16) in SqlDialect::ColumnType(). SQLite does not enforce that
// length, so longer text is stored whole; a limit on input has to be applied before the write.
FieldDef S(const char* name, int size, const char* caption = nullptr)
{
    return {name, FieldType::String, size, caption, nullptr};
}
// ColumnType() gives this kind a plain INTEGER; the numbering comes from the clause of
// SqlDialect::AutoIncrementKey().
FieldDef A(const char* name)
{
    return {name, FieldType::AutoInc, 0, nullptr, nullptr};
}
// The format is kept only together with a caption: F("Inpay") ends with a null format, F("Jaego",
// "재고") with kMoney, and even an explicit kHours is dropped when the caption is null.
FieldDef F(const char* name, const char* caption = nullptr, const char* format = kMoney)
{
    return {name, FieldType::Float, 0, caption, caption ? format : nullptr};
}
FieldDef I(const char* name, const char* caption = nullptr)
{
    return {name, FieldType::Integer, 0, caption, nullptr};
}
FieldDef B(const char* name, const char* caption = nullptr)
{
    return {name, FieldType::Boolean, 0, caption, nullptr};
}
// The size of 1 does not reach the column: ColumnType() reads the size for String fields and
// returns plain BLOB or TEXT for this helper and Memo().
FieldDef Blob(const char* name)
{
    return {name, FieldType::Blob, 1, nullptr, nullptr};
}
FieldDef Memo(const char* name)
{
    return {name, FieldType::Memo, 1, nullptr, nullptr};
}

// Each entry gives the table name, file name, fields, key field (nullptr for none) and indexes,
// whose columns must be fields of the same table. Index names repeat between tables, as IGONO does
// in Gomast and Registry, but SQLite wants them unique within a database, so a name from here does
// not identify an index by itself.
std::vector<TableDef> BuildTables()
{
    std::vector<TableDef> t;

    t.push_back({"Account",
                 "Account.DB",
                 {A("No"), F("No2"), S("GDate", 10), S("GaejungCode", 4), S("GaejungName", 30), S("InOutText", 30),
                  F("Inpay"), F("Outpay"), F("Janpay")},
                 "No",
                 {{"iNo2", {{"No2"}}}, {"iGDate", {{"GDate"}}}, {"iGaejungcode", {{"GaejungCode"}}}}});

    t.push_back({"Barcode", "Barcode.DB", {A("No"), S("Barcode", 20), S("Danga", 20), S("SangpumName", 20)}, "No", {}});

    t.push_back({"Basic",
                 "Basic.DB",
                 {S("FulltimeIn", 10), S("FulltimeOut", 10), S("HalfTimeIn", 10), S("HalfTimeOut", 10)},
                 nullptr,
                 {}});

    // Code is text here but Integer in Clinicstyle and ClinicTemp: a bound number 12 is stored as
    // '12'. GDate is text as well, so a range of days compares text and is right only while dates
    // are written year first with fixed width. IGDATE_PAY starts with GDate to find that range; a
    // summary that also asks for BonusPoint, which the index lacks, has to visit the rows.
    t.push_back(
        {"Clinic",
         "Clinic.DB",
         {A("No"), S("Gono", 16), S("GDate", 10, "월일"), S("GTime", 8, "시간"), S("GWeek", 8, "요일"), S("GMonth", 8),
          S("Gjong", 10, "구분"), S("Code", 10), S("ClinicName", 20, "크리닉명"), F("OutPay", "금액"),
          F("InPay", "입금액"), F("MiPay", "미수금액"), F("BonusPoint", "적립금액"), S("PayGubun", 10, "결제"),
          S("Damdang", 10, "담당자"), F("DamdangPay", "인센티브"), S("Bigo", 120, "비고")},
         "No",
         {{"IGONO_GDATE", {{"Gono"}, {"GDate", true}, {"GTime", true}}},
          // Period summaries read a range of days from this index alone.
          {"IGDATE_PAY", {{"GDate"}, {"Gjong"}, {"PayGubun"}, {"InPay"}, {"OutPay"}, {"MiPay"}, {"Gono"}}}}});

    t.push_back({"Clinicstyle",
                 "Clinicstyle.DB",
                 {A("No"), I("code", "코드"), S("Name", 30, "크리닉명"), F("Pay", "금액"), I("Su", "횟수"),
                  F("SetPay", "금액/회"), F("Damdang", "인센티브")},
                 "No",
                 {{"Iname", {{"Name"}}}, {"Icode", {{"code"}}}}});

    // Gono and RegistryNo stand last, which is also where ADD COLUMN puts them in an older file.
    // SchemaUpgrade dereferences the result of looking them up, so neither may be removed here
    // while it lists them.
    t.push_back({"ClinicTemp",
                 "ClinicTemp.DB",
                 {A("No"), S("Gjong", 10, "구분"), I("Code"), S("ClinicName", 20, "크리닉명"), F("OutPay", "금액"),
                  S("Damdang", 10, "담당자"), F("DamdangPay", "인센티브"), S("Bigo", 120, "비고"), S("Gono", 16),
                  I("RegistryNo")},
                 "No",
                 {{"ICODE", {{"Code"}}}}});

    t.push_back({"Company",
                 "Company.DB",
                 {A("No"), I("Code", "코드"), S("Sangho", 30, "상호"), S("SaNo", 12, "사업자번호"),
                  S("Name", 10, "대표성명"), S("Tel", 15, "전화번호"), S("Fax", 15, "팩스번호"),
                  S("Damdang", 15, "담당자"), S("HandPhone", 15, "이동전화"), F("JanPay", "결재잔금")},
                 "No",
                 {{"ICode", {{"Code"}}}}});

    t.push_back({"Damdang",
                 "Damdang.DB",
                 {A("No"), I("code", "코드"), S("Name", 20, "성명"), S("InDate", 10, "입사일"),
                  S("OutDate", 10, "퇴사일"), S("Tel", 20, "전화번호"), S("HandPhone", 20, "이동전화"),
                  S("Juso1", 30, "주소1"), S("Juso2", 30, "주소2"), B("Status"), Blob("Photo")},
                 "No",
                 {{"ICode", {{"code"}}}}});

    t.push_back({"DamdangTmp",
                 "DamdangTmp.DB",
                 {A("No"), S("Gdate", 10), S("Gono", 16), S("Name", 20), S("Gjong", 10), S("ClinicName", 20),
                  F("OutPay"), F("DamdangPay")},
                 "No",
                 {}});

    t.push_back({"GAEJUNG",
                 "GAEJUNG.DB",
                 {A("No"), S("GaejungCode", 4, "계정코드"), S("GaejungName", 30, "계정명"), S("InorOut", 10, "구분")},
                 "No",
                 {{"iGaejungCode", {{"GaejungCode"}}}}});

    // SchemaUpgrade adds IssueCnt and imgpath to older files and takes their types from here, so
    // both fields must stay. It spells the second in lower case, which relies on Field() finding
    // Imgpath whatever the letter case.
    t.push_back({"Gomast",
                 "Gomast.DB",
                 {A("No"),
                  S("Gono", 16, "고객번호"),
                  S("Name", 20, "성명"),
                  S("NameEng", 20, "영문"),
                  S("Juno", 14, "주민번호"),
                  S("BirthDay", 10, "생일"),
                  S("bEm", 2, "생"),
                  S("ybirthDay", 10, "금년생일"),
                  S("Sex", 2, "성별"),
                  I("Nai", "나이"),
                  S("Post1", 8, "자택우편"),
                  S("Juso11", 60, "자택주소1"),
                  S("Juso12", 60, "자택주소2"),
                  S("Tel1", 15, "자택전화"),
                  S("Handphone", 14, "이동전화"),
                  S("Post2", 8, "직장우편"),
                  S("Juso21", 60, "직장주소1"),
                  S("Juso22", 60, "직장주소2"),
                  S("Jikup", 20, "직업"),
                  S("Company", 30, "직장"),
                  S("Jikwi", 10, "직위"),
                  S("Buseo", 20, "부서"),
                  S("Tel2", 14, "직장전화"),
                  S("Fax", 14, "팩스번호"),
                  S("VisitMotive", 20, "방문동기"),
                  S("Chuimi", 40, "취미"),
                  F("Incount", "방문"),
                  F("IssueCnt", "발급횟수"),
                  F("Outpay", "매출금액"),
                  F("MiPay", "미수금액"),
                  F("BonusJanPay", "적립금액"),
                  S("FirstDate", 10, "등록일"),
                  S("LastDate", 10, "방문일"),
                  S("Dmyn", 8, "DM"),
                  S("Dmto", 4, "발송"),
                  S("MarryDay", 10, "기념일"),
                  S("mEm", 2, "기념"),
                  S("yMarryday", 10, "금년기념"),
                  S("Damdang", 10, "담당자"),
                  S("Email", 30, "이메일"),
                  S("Imgpath", 255),
                  Memo("Memo")},
                 "No",
                 {{"IGONO", {{"Gono"}}},
                  {"INAME", {{"Name"}}},
                  // The customer list in order of entry steps through this
                  // narrow index instead of the wide rows themselves.
                  {"IENTRY", {{"No"}}}}});

    t.push_back({"InoutChk",
                 "InoutChk.DB",
                 {A("No"), I("Code"), S("Name", 20), S("Gdate", 10, "월일"), S("Gweek", 10, "요일"), S("GMonth", 20),
                  S("GInTime", 20, "출근시간"), S("GOutTime", 20, "퇴근시간"), F("WorkTime", "근무(분)", kHours),
                  F("Workhour", "근무(시간)", kHours), F("Overhour", "초과(시간)", kHours), F("OverTime", "초과(분)"),
                  S("GInStatus", 10, "출근"), S("GOutStatus", 10, "퇴근")},
                 "No",
                 {{"Icode", {{"Code"}}}, {"IGdate", {{"Gdate"}}}}});

    t.push_back({"Registry",
                 "Registry.DB",
                 {A("No"), S("Gono", 16), S("GDate", 10, "등록일"), S("GTime", 8, "시간"), S("GWeek", 8, "요일"),
                  S("GMonth", 8), I("Code", "코드"), S("ClinicName", 20, "크리닉명"), I("OutCnt", "등록횟수"),
                  I("JanCnt", "잔여횟수"), S("Damdang", 20, "담당자"), F("Damdangpay", "인센티브"), F("OutPay", "금액"),
                  F("InPay", "입금액"), F("MiPay", "미수금액"), S("PayGubun", 10, "입금구분")},
                 "No",
                 {{"ICode", {{"Code"}}}, {"IGONO", {{"Gono"}}}}});

    // SchemaUpgrade adds Gjong, Damdang and DamdangPay to older files with the types given here.
    // For Gjong that makes ALTER TABLE "Sales" ADD COLUMN Gjong VARCHAR(10).
    t.push_back({"Sales",
                 "Sales.DB",
                 {A("No"), S("Gono", 16), S("GDate", 20, "판매일"), S("GMonth", 20), I("Code"), S("Gjong", 10, "구분"),
                  S("Barcode", 20), S("SangpumName", 30, "상품명"), F("OutPay", "금액"), F("InPay", "입금액"),
                  F("MiPay", "미수금액"), F("BonusPoint", "적립금액"), S("Paygubun", 10, "입금구분"),
                  S("Damdang", 20, "담당자"), F("Damdangpay", "인센티브", "0,;-,0")},
                 "No",
                 {{"IGono_GDate", {{"Gono"}, {"GDate", true}}},
                  // Period summaries read a range of days from this index alone.
                  {"IGDATE_PAY", {{"GDate"}, {"Gjong"}, {"Paygubun"}, {"InPay"}, {"OutPay"}, {"MiPay"}, {"Gono"}}}}});

    t.push_back({"SalesTemp",
                 "SalesTemp.DB",
                 {A("No"), I("Code"), S("Gjong", 10, "구분"), S("Barcode", 20, "바코드"),
                  S("SangpumName", 30, "상품명"), F("OutPay", "금액"), S("Gono", 16)},
                 "No",
                 {{"ICODE", {{"Code"}}}}});

    // The key is Code, a plain Integer and not an AutoInc field. Jaego is a Float while the
    // quantities Su of SangpumIn and SangpumOut are Integers, so arithmetic between them gives a
    // REAL.
    t.push_back({"Sangpum",
                 "Sangpum.DB",
                 {I("Code", "코드"), S("BarCode", 15, "바코드"), S("Name", 40, "상품명"), F("OutPay", "판매가"),
                  F("LastInPay", "입고가"), F("Jaego", "재고"), F("Jukjung", "적정재고"), B("prnstatus", "출력")},
                 "Code",
                 {{"IName", {{"Name"}}}, {"IBarcode", {{"BarCode"}}}}});

    // Companycode leads the index, so a search narrows to one company first and then to its range
    // of GDate; a search by GDate alone is not served the way IGDATE serves it in SangpumOut.
    t.push_back({"SangpumIn",
                 "SangpumIn.DB",
                 {A("No"), S("GDate", 20, "입고일"), S("GMonth", 20), I("Companycode"), S("CompanyName", 30),
                  I("SangpumCode"), S("BarCode", 20), S("SangpumName", 30, "상품명"), I("Su", "수량"),
                  F("Danga", "입고가"), F("SumPay", "합계금액")},
                 "No",
                 {{"ICOMPANYCODE_GDATE", {{"Companycode"}, {"GDate"}}}}});

    t.push_back({"SangpumOut",
                 "SangpumOut.DB",
                 {A("No"), S("GDate", 20, "출고일"), S("GMonth", 20), I("Code", "코드"), S("BarCode", 20, "바코드"),
                  S("SangpumName", 30, "상품명"), I("Su", "수량")},
                 "No",
                 {{"IGDATE", {{"GDate"}}}}});

    t.push_back({"SangpumInTmp",
                 "SangpumInTmp.DB",
                 {A("No"), I("Code", "코드"), S("BarCode", 20, "바코드"), S("Name", 30, "상품명"), I("Su", "수량"),
                  F("Danga", "단가"), F("SumPay", "합계"), F("SalePay"), B("prnstatus", "인쇄")},
                 "No",
                 {{"ICODE", {{"Code"}}}}});

    t.push_back({"SangpumOutTmp",
                 "SangpumOutTmp.DB",
                 {A("No"), I("Code", "코드"), S("BarCode", 20), S("SangpumName", 30, "상품명"), I("Su", "수량")},
                 "No",
                 {{"ICode", {{"Code"}}}}});

    // For layout version 1 SchemaUpgrade adds BackupPath and Title, for version 2 Title alone, so
    // both must stay defined here.
    t.push_back({"Setup",
                 "Setup.DB",
                 {A("No"), S("Reader", 10), S("Port", 4), F("ReadStart"), F("ReadEnd"), F("SaleCash"), F("SaleCredit"),
                  F("ClinicCash"), F("ClinicCredit"), I("BirthChk"), I("MarryChk"), S("BackupDate", 10),
                  S("BackupPath", 30), I("BackupChk"), I("yhour"), S("Title", 64)},
                 nullptr,
                 {}});

    // The key is Num, not No; asking SqlBuilder::Column() for "No" here throws AppError.
    t.push_back({"Emoticon", "Emoticon.DB", {A("Num"), I("Gubun"), S("aText", 80)}, "Num", {}});

    t.push_back({"Temp",
                 "Temp.DB",
                 {S("Gdate", 10), F("C_OutPay_Cash"), F("C_OutPay_Credit"), F("R_OutPay_Cash"), F("R_OutPay_Credit"),
                  F("S_OutPay_Cash"), F("S_OutPay_Credit"), F("P_OutPay_Cash"), F("P_OutPay_Credit"), F("MiPay"),
                  F("Point"), F("PrePay")},
                 "Gdate",
                 {}});

    t.push_back({"Temp1", "Temp1.DB", {I("Code"), S("Name", 30), I("Su1"), F("Pay"), I("Su2")}, "Code", {}});

    // By the captions, GDate is the day of completion here but the day of registration in
    // Registry, whose counterpart in this table is RDate. Copying a Registry row field by field
    // under equal names would therefore put the wrong day into GDate, and the index sorts by it.
    t.push_back(
        {"UsedRegistry",
         "UsedRegistry.DB",
         {A("No"), S("Gono", 16), S("GDate", 10, "완료일"), S("RDate", 10, "등록일"), S("RTime", 8, "시간"),
          S("RWeek", 8, "요일"), S("RMonth", 8), I("Code"), S("ClinicName", 20, "크리닉명"), I("OutCnt", "등록횟수"),
          I("JanCnt", "잔여횟수"), S("Damdang", 16, "담당자"), F("Damdangpay", "인센티브"), F("OutPay", "금액"),
          F("InPay", "입금액"), F("MiPay", "미수금액"), S("PayGubun", 10, "입금구분")},
         "No",
         {{"IGONO_GDate", {{"Gono"}, {"GDate", true}}}}});

    t.push_back({"User",
                 "User.DB",
                 {A("No"), S("Sangho", 40), S("SaNo", 12), S("Uptae", 30), S("Jongmok", 30), S("Name", 10),
                  S("Post", 7), S("Juso1", 40), S("Juso2", 40), S("Juso", 26), S("Tel", 14), S("Fax", 14)},
                 nullptr,
                 {}});

    // By the captions, GDate is the day the booking was taken and YDate the day it is for; the
    // index sorts by the latter and then by time.
    t.push_back({"Yeyak",
                 "Yeyak.DB",
                 {A("No"), S("Name", 20, "성명"), S("Tel", 20, "전화번호"), S("Handphone", 20, "이동전화"),
                  S("GDate", 10, "접수일"), S("ClinicName", 30, "크리닉명"), S("Damdang", 10, "담당자"),
                  S("YDate", 10, "예약일"), S("YTime", 10, "예약시간"), S("YWeek", 10, "요일"), S("Bigo", 30, "비고")},
                 "No",
                 {{"IYDATE", {{"YDate"}, {"YTime"}}}}});

    t.push_back({"UserList",
                 "UserList.DB",
                 {A("Num"), S("dName", 20, "성명"), S("Passwd", 128), S("Level", 10, "권한")},
                 "Num",
                 {}});

    t.push_back({"Zipcode",
                 "Zipcode.db",
                 {A("Num"), S("Zipcode", 6, "우편번호"), S("Sido", 4, "시도"), S("Gugun", 15, "시군구"),
                  S("Dong", 25, "읍면동"), S("Ri", 30, "리"), S("Bunji", 20, "번지"), S("iland", 30, "도서"),
                  S("abulk", 30, "대량")},
                 "Num",
                 {{"Idong", {{"Dong"}}}}});

    return t;
}

}  // namespace

const std::vector<TableDef>& Schema::Tables()
{
    // Built on the first call, once even when several threads make it together (C++ guarantees
    // this for local statics), and kept until the program ends, so references to the list stay
    // valid between calls.
    static const std::vector<TableDef> tables = BuildTables();
    return tables;
}

}  // namespace velmira
