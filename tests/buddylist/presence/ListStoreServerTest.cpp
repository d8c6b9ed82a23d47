// The list-store client against the test server's service 335, with joe signed on and the
// member's list file in a home of the test's own.

#include "buddylist/presence/CListStoreClient.h"
#include "tests/buddylist/presence/PresenceKit.h"

using namespace buddytest;

namespace {

// Runs CListStoreClient against the test server and checks the requests it sends, the copy the
// server keeps and the member's file on disk. An upload takes two requests: a 1 that asks,
// answered by a 3 with a number, and a 2 that returns this number with the text. The ListChanged
// setting remembers a change that has not been uploaded yet. Answers arrive through the message
// loop, so the tests wait with Until for a visible effect.
class ListStoreServerTest : public presencetest::KestoServerTest
{
protected:
    void SetUp() override
    {
        KestoServerTest::SetUp();
        settings.SetLastName("joe");
        settings.SetListChanged(0);
        // The route has to be there before the service is announced, or the store would not hear
        // that it is ready.
        link->Routes().Set(CListStoreClient::kListStoreService, &store);
        store.Attach(&manager, link.get());
    }
    // Signed on, and the service announced: the client takes its handle.
    void SignOn()
    {
        KestoServerTest::SignOn();
        places->model()->announceService({presencetest::kListStoreService, 335, 0, {}});
        ASSERT_TRUE(Until([&] { return store.Enabled(); }));
    }
    std::vector<std::string> Requests()
    {
        // Gives kind, number and text of each request to the list store's handle; those to the
        // buddy service are left out.
        std::vector<std::string> out;
        for (const auto& r : places->model()->serviceRequests())
            if (r.serviceId == presencetest::kListStoreService)
                out.push_back(std::to_string(r.kind) + " " + std::to_string(r.value) + " " + r.text);
        return out;
    }
    // Null until the server holds a copy for joe.
    const std::string* Stored() { return places->model()->listStore().stored("joe"); }
    void WriteList(const std::string& text) { home.write("kesto/joe.dat", text); }
    std::string ReadList() { return win::test::ReadWholeFile(home.path("kesto/joe.dat")); }

    CListStoreClient store;
};

TEST_F(ListStoreServerTest, AChangeBeforeSignOnWaitsAndOneAfterItIsUploaded)
{
    WriteList("0\n[List]\nG Mates O\n");
    // Not signed on yet, so the call just marks the list as changed and sends nothing.
    EXPECT_EQ(store.Request(), 0);
    EXPECT_EQ(settings.GetListChanged(), 1) << "a member name is known";
    EXPECT_TRUE(Requests().empty());
    SignOn();
    // The pending change goes out once the service is there: 1 → 3 (extra 7) → 2 with 7.
    ASSERT_TRUE(Until([&] { return Stored() != nullptr; }));
    EXPECT_EQ(*Stored(), "0\n[List]\nG Mates O\n");
    EXPECT_EQ(Requests()[1], "2 7 0\n[List]\nG Mates O\n");
    EXPECT_EQ(settings.GetListChanged(), 0);
    auto group = std::make_unique<CBuddyNode>("Pals", "Pals", true, true);
    ASSERT_TRUE(manager.AddNode(group, nullptr, nullptr));
    ASSERT_TRUE(Until([&] { return Requests().size() == 4; }));
    EXPECT_EQ(Requests()[2], "1 0 ");
    // The server's next number is 8. The text is compared with the file because adding the group
    // has rewritten it.
    EXPECT_EQ(Requests()[3], "2 8 " + ReadList());
    EXPECT_EQ(*Stored(), ReadList());
}

TEST_F(ListStoreServerTest, TheUploadIsTheFileLineByLine)
{
    SignOn();
    // An empty file is uploaded as empty text, a last line without an end gets one, and CR LF
    // becomes LF.
    struct Case
    {
        std::string file;
        std::string uploaded;
    } cases[] = {{"", ""}, {"0\n[List]\nG A O", "0\n[List]\nG A O\n"}, {"a\r\nb\n", "a\nb\n"}};
    size_t sent = 0;
    for (const Case& c : cases) {
        WriteList(c.file);
        // The 1 and the 2 of one upload.
        sent += 2;
        store.Request();
        ASSERT_TRUE(Until([&] { return Requests().size() == sent; }));
        EXPECT_EQ(*Stored(), c.uploaded);
    }
}

TEST_F(ListStoreServerTest, AListAboveTheLongestServiceTextIsNotUploaded)
{
    SignOn();
    // 40001 bytes with the line end. The client still asks with a 1, but then keeps the text back
    // and marks the list as changed again.
    WriteList(std::string(40000, 'x') + "\n");
    store.Request();
    // Its 3 comes back; a later change shows that no 2 went before it.
    ASSERT_TRUE(Until([&] { return settings.GetListChanged() == 1; }));
    WriteList("0\n[List]\n");
    store.Request();
    ASSERT_TRUE(Until([&] { return Stored() != nullptr; }));
    EXPECT_EQ(*Stored(), "0\n[List]\n");
    EXPECT_EQ(Requests().size(), 3u) << "1, 1 and the one upload";
}

TEST_F(ListStoreServerTest, TheStoredCopyReplacesTheFileAndIsLoaded)
{
    SignOn();
    // Signing on may have sent requests of its own, so the test compares with this count and not
    // with zero.
    const size_t before = Requests().size();
    places->model()->listStore().store("joe", "0\n[List]\nG Mates O\nB Ann ann\n");
    places->model()->listStore().sendStored("joe");
    ASSERT_TRUE(
        Until([&] { return manager.GetRoot().FindByName("Mates", CBuddyNode::GroupKind) != nullptr; }));
    EXPECT_EQ(ReadList(), "0\n[List]\nG Mates O\nB Ann ann\n");
    // Lets everything under way finish; a request sent by mistake would otherwise be missed by the
    // count below.
    ASSERT_TRUE(pump->settle());
    EXPECT_EQ(Requests().size(), before) << "ListChanged is clear: no code 1";
}

} // namespace
