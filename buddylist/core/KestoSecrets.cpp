/*
 * Builds per-member secret names; member spellings that normalise alike share one password entry.
 */
#include "buddylist/core/KestoSecrets.h"

#include "lib/zx/place/ZxMemberKey.h"

namespace kesto {

std::string SignOnPasswordSecret(std::string_view memberName)
{
    return "kesto/" + ZxMemberKey::normalised(std::string(memberName)) + "/Password";
}

} // namespace kesto
