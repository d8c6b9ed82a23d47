#pragma once
// The chat client's sign-on request: how the stored nickname, the stored password, the guest
// flag and the machine token become the identity, the text and the member type that
// CPlace::PrepareConnect hands to ZxClnPlc::signOn (which sends them as the place-enter
// message: the identity as a member key, the member type, the text as the data blob).
//
//   form     when                                  network  identity         text
//   guest    the guest flag is set                 1        nickname, 1      token
//   partner  the nickname ends in the partner       3        nickname, 3      token, or token ":" proof
//            member suffix                                                   when a password is stored
//   member   any other nickname                    2        nickname, 2      token, or token ":" proof
//                                                                            when a password is stored
//
// token: the 22-character machine token of the sign-on (CConnection). proof: the 22-character
// HMAC-MD5 token of (token followed by the nickname) under the whole password as the key, so
// the password itself never crosses the wire and a proof is bound to this machine and name.
// The wire has no challenge from the server: the proof is the same at every sign-on from this
// machine, so whoever sees it once can sign on with it again, and it lets the password be
// guessed offline. It is kept as the wire requires; it is no protection in itself.
// The nickname is sent as stored (not normalised); the member type is always a plain member
// (0x100): the server gives its staff their types in its answer. The server's refusal of a
// form (reason 234) is remembered per network code by the caller (CRarozedApp::SendConnect).

#include "lib/zx/place/ZxMemberKey.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr uint8_t kGuestNetwork = 1;
constexpr uint8_t kMemberNetwork = 2;
constexpr uint8_t kPartnerNetwork = 3;
constexpr uint32_t kSignOnMemberType = 0x100;

struct SignOnCredentials
{
    std::string nickname;
    std::string password;
    bool guest = false;
};

struct SignOnRequest
{
    ZxMemberKey identity;
    std::string text;
    uint32_t memberType = kSignOnMemberType;
    uint8_t network = kGuestNetwork;
};

SignOnRequest MakeSignOnRequest(const SignOnCredentials& credentials, std::string_view machineToken);
