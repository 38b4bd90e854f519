/*
 * Ties the fields of AccountCode to the columns of the GAEJUNG table, for the generic row code
 * that loads and stores them.
 */
#include "core/cashbook/AccountCode.h"

namespace velmira {

const RowBinding<AccountCode>& AccountCode::Binding()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls.
    static const RowBinding<AccountCode> binding("GAEJUNG", {
                                                                {"No", &AccountCode::no},
                                                                {"GaejungCode", &AccountCode::gaejungCode},
                                                                {"GaejungName", &AccountCode::gaejungName},
                                                                {"InorOut", &AccountCode::inorOut},
                                                            });
    return binding;
}

}  // namespace velmira
