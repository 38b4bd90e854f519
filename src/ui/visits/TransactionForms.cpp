/*
 * Opens the visit, package, deposit and payment dialogs modally for one customer and returns what
 * they wrote. A cancelled form gives a result whose visitPosted is false.
 */
#include "ui/visits/TransactionForms.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/visits/PackageRetirement.h"
#include "ui/common/DateEdit.h"
#include "ui/common/Prompter.h"
#include "ui/messaging/GreetingCheck.h"
#include "ui/visits/TFrmClinic.h"
#include "ui/visits/TFrmInPay.h"
#include "ui/visits/TFrmPreInPay.h"
#include "ui/visits/TFrmPrepaid.h"

namespace velmira {

VisitResult TransactionForms::Visit(Dm& dm, qint64 customerNo, QWidget* parent)
{
    CheckGreetings(dm, customerNo, parent);
    VisitResult result;
    {
        // The inner block destroys the visit form before packages are retired, so its result has
        // to be copied out first.
        TFrmClinic visit(dm, customerNo, parent);
        visit.Vdate()->SetDate(Clock::Today());
        visit.exec();
        result = visit.Result();
    }
    try {
        // Used packages are retired however the visit form was closed. A failure here is only
        // reported; the visit's result is still returned.
        PackageRetirement::RetireUsedPackages(dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
    }
    return result;
}

VisitResult TransactionForms::NewPackage(Dm& dm, qint64 customerNo, QWidget* parent)
{
    try {
        TFrmPrepaid form(dm, customerNo, 0, parent);
        form.exec();
        return form.Result();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
    }
    // Reached only after an error, for example one thrown while the form was being built; the
    // empty result tells the caller that nothing was posted.
    return {};
}

// registryNo must not be 0, because the form takes 0 to mean a new package.
void TransactionForms::EditPackage(Dm& dm, qint64 customerNo, qint64 registryNo, QWidget* parent)
{
    try {
        TFrmPrepaid form(dm, customerNo, registryNo, parent);
        form.exec();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
    }
}

VisitResult TransactionForms::Deposit(Dm& dm, qint64 customerNo, QWidget* parent)
{
    TFrmPreInPay form(dm, customerNo, parent);
    form.exec();
    return form.Result();
}

VisitResult TransactionForms::Payment(Dm& dm, qint64 customerNo, QWidget* parent)
{
    TFrmInPay form(dm, customerNo, parent);
    form.exec();
    return form.Result();
}

}  // namespace velmira
