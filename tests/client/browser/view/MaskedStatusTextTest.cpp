// The status text never shows a login link's password: every "pswd=" value is masked, and in a
// login link every name its parser takes for the password; other texts stay as they are.

#include "client/browser/view/MaskedStatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskedStatusTextTest, PasswordsAreMaskedWhereverTheyStand)
{
    struct Case
    {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"zxs://chat.example.com/?nickname=Jo&pswd=s3cret&Guest=",
         "zxs://chat.example.com/?nickname=Jo&pswd=*****&Guest="},
        {"ZXS://x/?PSWD=s3cret", "ZXS://x/?PSWD=*****"},
        // The login link's parser reads an abbreviated name as the password too.
        {"zxs://x/?nickname=Jo&p=s3cret", "zxs://x/?nickname=Jo&p=*****"},
        {"zxs://x/?ps=s3cret&place=http://x/", "zxs://x/?ps=*****&place=http://x/"},
        {"zxs://x/?pswdx=s3cret", "zxs://x/?pswdx=*****"},
        {"zxs://x/?pswd=\"s3 cret\"&n=Jo", "zxs://x/?pswd=*****&n=Jo"},
        {"zxs://x/?pswd=&n=Jo", "zxs://x/?pswd=&n=Jo"},
        {"zxs://x/?pswd=a&pswd=b", "zxs://x/?pswd=*****&pswd=*****"},
        {"http://x/login?pswd=s3cret#top", "http://x/login?pswd=*****#top"},
        // Elsewhere an abbreviation is an ordinary parameter.
        {"http://x/?p=2&place=lobby", "http://x/?p=2&place=lobby"},
        {"zxs://x/?place=http://x/&nickname=Jo", "zxs://x/?place=http://x/&nickname=Jo"},
        {"Done.", "Done."},
        {"", ""},
        {"=", "="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskedStatusText(c.text), c.shown) << c.text;
}

} // namespace
