#pragma once

#include <QString>

namespace velmira {

// The two code tables of the messaging service and their texts, shown to the
// user and written to the send log as they stand.
class MessagingCodes {
public:
    // Results of the client itself (every operation's return value).
    enum Library {
        Success = 1,
        AuthenticationFailed = 2,
        DataTransferError = 3,  // also: an answer that cannot be read
        NotSupported = 4,
        ConnectionError = 5,  // also: refused, unreachable, TLS failure, endpoint not allowed
        NoResponse = 6,       // also: no answer within the time-out
        HttpError = 7,        // an HTTP error status
        TooManyRecipients = 8,
        TooManyAttachments = 9,
        NoAttachment = 16,
        OtherError = 153,
    };

    // Service results (0 = success).
    enum Service {
        ServiceSuccess = 0,
        WrongMessageKind = 1,
        NotMember = 2,
        DataLengthError = 3,
        QueueFull = 5,
        GeneralFailure = 6,
        BalanceTooLow = 7,
        NotProMember = 8,
        UnknownId = 16,
        WrongPassword = 17,
        TtsFailed = 18,
        TtfFailed = 19,
        AlreadyRegistered = 20,
    };

    // "FUNCTION CALL : ..." for a library code; unknown codes have their own text.
    static QString LibraryText(int code);
    // "XROSHOT RESULT : ..." for a service result; unknown codes have their own text.
    static QString ServiceText(int code);
};

}  // namespace velmira
