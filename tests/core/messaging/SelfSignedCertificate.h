#pragma once

#include <QByteArray>

namespace velmira::test {

// A self-signed certificate for 127.0.0.1 and localhost (valid until 2126) that no
// system trusts: a client that verifies certificates must refuse it.
inline const QByteArray kSelfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgNdGCuP3bYR5xmP3K
Pm6/iioyjUeb3kgy28ya2cqr9DyhRANCAAQY48XeLiF3kG5Aq6KFmZMDhOUG6s3G
RsQbaYeefdTmD6E/omrmGIXfZvwAUk/cR6b6J9qgA3XWVFrAV5TGJYLc
-----END PRIVATE KEY-----)";

inline const QByteArray kSelfSignedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBmjCCAUGgAwIBAgIUadMvYeQ7BNLfMCGuq9/KL9aHF2EwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTE1MTAyOVoYDzIxMjYxMTIx
MTUxMDI5WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQY48XeLiF3kG5Aq6KFmZMDhOUG6s3GRsQbaYeefdTmD6E/omrmGIXf
ZvwAUk/cR6b6J9qgA3XWVFrAV5TGJYLco28wbTAdBgNVHQ4EFgQUnQxToLJm2elJ
mdXLgDx7v0C2YmUwHwYDVR0jBBgwFoAUnQxToLJm2elJmdXLgDx7v0C2YmUwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwCgYIKoZI
zj0EAwIDRwAwRAIgQzWyGiGRqAX3NllQaipJXRxMHuJCbotP7IxJWIZgr74CIGZ6
KFBRGyZuSX6NpMPujaWc1Fz2h1yyT+CNEt44CGlI
-----END CERTIFICATE-----)";

}  // namespace velmira::test
