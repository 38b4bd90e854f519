// velmira-admin load-zipcodes FILE: replace the zip-code book from a CSV file.

#include "app/admin/AdminCommand.h"
#include "app/admin/ExistingHome.h"

#include "core/customers/ZipcodeBook.h"

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

int RunLoadZipcodes(AdminContext& ctx)
{
    // main has already taken out the command name and --home, so the file must be the one argument
    // left; none or two give exit code 2.
    if (ctx.args.size() != 1) {
        ctx.err << "사용법: velmira-admin [--home DIR] load-zipcodes FILE\n";
        return 2;
    }
    const OpenedDatabase db = OpenExistingHome(ctx.home);
    // An exception from opening or loading skips the count line below and becomes exit code 1 in
    // main.
    const int n = ZipcodeBook::LoadCsv(*db.dm, ctx.args.first());
    ctx.out << "우편번호 " << n << "건을 읽었습니다.\n";
    return 0;
}

const AdminCommandRegistrar loadZipcodes(
    u"load-zipcodes"_s, u"load-zipcodes FILE"_s,
    u"우편번호부를 CSV 파일(UTF-8 또는 CP949, 머리글: Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk)로 바꿉니다."_s,
    &RunLoadZipcodes);

}  // namespace
