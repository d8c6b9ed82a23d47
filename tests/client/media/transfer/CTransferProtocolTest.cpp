/*
 * Exercises the file transfer protocol between engines that talk over an in-memory bus. Packets
 * sent by an engine wait in the bus queue until Deliver passes them on, so a test can inspect,
 * drop, hold back or forge them in between. The normal path is SendOffer, the receiver's offer
 * hook, SendAccept, then one data packet with the whole file. The tests pin the byte layout, walk
 * that path, and then check malformed packets, failures on the offering side, strangers, eviction
 * of old offers and transfers being switched off.
 */
#include "client/media/transfer/CTransferProtocol.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "testing/support/TempFolder.h"
#include "tests/client/media/transfer/TransferBus.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace transfer::test {
namespace {

using Scope = CTransferProtocol::ErrorScope;

constexpr uint32_t kAlice = 0x10; // offers
constexpr uint32_t kBob = 0x20;   // receives
constexpr uint32_t kEve = 0x30;   // a stranger who knows the ids

// The header of transfer 1 of kAlice for "a.gif", as the wire table lays it out.
const Bytes kHeaderA = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10,
                        0x00, 0x05, 0x61, 0x2E, 0x67, 0x69, 0x66};

CTransferFile FileAt(const std::string& path, uint32_t size)
{
    // SetPath also derives m_name from the last part of the path. The size is taken as given and
    // not read from disk, so a test can offer a file that doesn't exist or has another length.
    CTransferFile file;
    file.SetPath(path);
    file.m_size = size;
    return file;
}

// The received copy of an offer as the Receive File dialog would accept it: saved under a path
// of the receiver's choosing.
CTransferFile Accepted(const CTransferFile& offer, const std::string& path)
{
    // Id, owner, name and size must stay those of the offer, because the accept sends them back.
    // The path is assigned directly, since SetPath would also replace the offered name with the
    // local one.
    CTransferFile file = offer;
    file.m_path = path;
    return file;
}

class TransferProtocolTest : public ::testing::Test
{
protected:
    TransferProtocolTest()
    {
        bus.Join(kAlice, alice);
        bus.Join(kBob, bob);
        bus.Join(kEve, eve);
    }

    // Alice offers the bytes as a file to Bob; Bob's offer hook has it.
    const CTransferFile& Offer(const std::string& bytes, const std::string& name = "a.gif")
    {
        std::string path = folder.write(name, bytes);
        alice.SendOffer(kBob, FileAt(path, uint32_t(bytes.size())));
        bus.Deliver();
        // The reference points into Bob's list of offers, so a caller that goes on to make another
        // offer should hold a copy.
        return bob.offers.back().second;
    }

    win::test::TempFolder folder;
    // Declared before the engines because they are built on a reference to it; members are
    // destroyed in reverse order, so it also outlives them.
    TransferBus bus;
    BusEngine alice{bus, kAlice};
    BusEngine bob{bus, kBob};
    BusEngine eve{bus, kEve};
};

TEST_F(TransferProtocolTest, PacketsAreLaidOutAsTheWireTableSays)
{
    CTransferFile file = FileAt("C:\\pics\\a.gif", 100);
    EXPECT_EQ(file.m_name, "a.gif");
    alice.SendOffer(kBob, file);
    ASSERT_EQ(bus.queue.size(), 1u);
    // After the two leading bytes and the packet type come the transfer id, the owner, a two-byte
    // name length, the name and the size. Numbers are big-endian: 100 is 00 00 00 64.
    EXPECT_EQ(bus.queue.back().block,
              (Bytes{0x06, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10,
                     0x00, 0x05, 0x61, 0x2E, 0x67, 0x69, 0x66, 0x00, 0x00, 0x00, 0x64}));

    CTransferFile offered;
    offered.m_transferId = 1;
    offered.m_owner = kAlice;
    offered.m_name = "a.gif";
    offered.m_size = 100;
    bob.SendAccept(kAlice, "Alice", offered);
    EXPECT_EQ(bus.queue.back().block, Packet({{0x06, 0x01, 0x01}, kHeaderA, {0x00, 0x00, 0x00, 0x64}}));

    bob.off = true;
    // This offer ends right after its type byte and is refused all the same, so with transfers off
    // the answer doesn't depend on the fields. The refusal is type 3 with code 6 and 14 zero
    // bytes: 4 for the id, 4 for the owner, 2 for the name length and 4 for the size.
    bob.HandlePacket(kEve, "Eve", TmblBuffer(3, "\x06\x01\x00", true));
    EXPECT_EQ(bus.queue.back().to, kEve);
    EXPECT_EQ(bus.queue.back().block, (Bytes{0x06, 0x01, 0x03, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(TransferProtocolTest, DataPacketCarriesTheHeaderAndTheWholeFileAsABlob)
{
    std::string path = folder.write("a.gif", "ABC");
    alice.SendOffer(kBob, FileAt(path, 3));
    // The offer is dropped undelivered, and the accept is written by hand below. Alice's entry for
    // transfer 1 exists from SendOffer on, so her side is tested without Bob's engine.
    bus.queue.clear();
    alice.HandlePacket(kBob, "Bob",
                       TmblBuffer(uint32_t(Packet({{0x06, 0x01, 0x01}, kHeaderA, U32(3)}).size()),
                                  Packet({{0x06, 0x01, 0x01}, kHeaderA, U32(3)}).data(), true));
    ASSERT_EQ(bus.queue.size(), 1u);
    // The first 3 is the file size that belongs to the header, the second the length prefix of the
    // blob.
    EXPECT_EQ(bus.queue.back().block, Packet({{0x06, 0x01, 0x02},
                                              kHeaderA,
                                              {0x00, 0x00, 0x00, 0x03},
                                              {0x00, 0x00, 0x00, 0x03},
                                              {0x41, 0x42, 0x43}}));
    // The file leaves in a single packet, so progress is reported once, at 100, and the offer is
    // settled by sending.
    EXPECT_EQ(alice.progress, std::vector<int>{100});
    EXPECT_EQ(alice.OutstandingOffers(), 0);
}

TEST_F(TransferProtocolTest, ReaderRefusesMalformedPackets)
{
    // Bob has accepted transfer 1 of Alice, so data packets have an entry to aim at.
    CTransferFile accepted;
    accepted.m_transferId = 1;
    accepted.m_owner = kAlice;
    accepted.m_name = "a.gif";
    accepted.m_size = 3;
    Bytes name513(513, 'n');
    Bytes name512(512, 'n');
    struct Case
    {
        const char* what;
        Bytes block;
        size_t offers;   // offers the hook saw
        size_t errors;   // errors the hook saw
        size_t received; // files the hook saw
    };
    // Each limit is tried on both sides or just past it: a 512-byte name (0x0200) passes and 513
    // doesn't, and 131073 is one more than 128 KB. Only the two bad data packets raise an error,
    // since they name the open transfer 1; the other malformed packets are dropped without a word
    // to the hooks.
    const Case cases[] = {
        {"offer with a 512-byte name",
         Packet({{6, 1, 0}, U32(1), U32(kAlice), {0x02, 0x00}, name512, U32(1)}), 1, 0, 0},
        {"offer with a 513-byte name",
         Packet({{6, 1, 0}, U32(1), U32(kAlice), {0x02, 0x01}, name513, U32(1)}), 0, 0, 0},
        {"name length past the end", Packet({{6, 1, 0}, U32(1), U32(kAlice), {0x00, 0x09}, {'a', '.'}}), 0, 0,
         0},
        {"size cut short", Packet({{6, 1, 0}, kHeaderA, {0x00, 0x00}}), 0, 0, 0},
        {"offer with transfer id 0", Packet({{6, 1, 0}, U32(0), U32(kAlice), {0, 0}, U32(1)}), 0, 0, 0},
        {"wrong subtype", Packet({{6, 2, 0}, kHeaderA, U32(3)}), 0, 0, 0},
        {"empty rest", Bytes{6, 1}, 0, 0, 0},
        {"one byte", Bytes{6}, 0, 0, 0},
        {"unknown packet type", Packet({{6, 1, 9}, kHeaderA, U32(3)}), 0, 0, 0},
        {"131073-byte blob", Packet({{6, 1, 2}, kHeaderA, U32(3), U32(131073), Bytes(131073, 'x')}), 0, 1, 0},
        {"blob length past the end", Packet({{6, 1, 2}, kHeaderA, U32(3), U32(4), {'A', 'B', 'C'}}), 0, 1, 0},
        {"data well formed", Packet({{6, 1, 2}, kHeaderA, U32(3), U32(3), {'A', 'B', 'C'}}), 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A new engine per case, because a failed or finished transfer removes its entry and the
        // next data packet would have nothing to aim at.
        BusEngine receiver(bus, kBob);
        receiver.SendAccept(kAlice, "Alice", accepted);
        // Removes the accept just sent, so that anything in the queue at the end of the case is an
        // answer to the packet under test.
        bus.queue.clear();
        receiver.HandlePacket(kAlice, "Alice", TmblBuffer(uint32_t(c.block.size()), c.block.data(), true));
        EXPECT_EQ(receiver.offers.size(), c.offers) << c.what;
        EXPECT_EQ(receiver.errors.size(), c.errors) << c.what;
        EXPECT_EQ(receiver.received.size(), c.received) << c.what;
        if (c.errors) {
            EXPECT_EQ(receiver.errors[0].code, XFER_ERR_PROTOCOL) << c.what;
            EXPECT_EQ(receiver.OpenTransfers(), 0u) << c.what << ": a failed transfer leaves no entry";
        }
        EXPECT_TRUE(bus.queue.empty()) << c.what << ": a malformed packet is never answered";
    }
}

TEST_F(TransferProtocolTest, OfferAcceptAndDataCarryTheFile)
{
    // Empty, a 5 KB picture, and the largest file that goes in place.
    const size_t sizes[] = {0, 5000, kLargestInPlaceFile};
    uint32_t transferId = 0;
    for (size_t size : sizes) {
        std::string bytes(size, '\0');
        // The bytes run 3, 10, 17 and so on. As 7 is odd, all 256 values come up before the
        // pattern repeats, zero bytes included, so text handling or a shifted block would show in
        // the comparison.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        CTransferFile offer = Offer(bytes);
        // Alice numbers her own offers 1, 2, 3, and each finished round adds one received file,
        // which is why the same counter serves for both checks.
        EXPECT_EQ(offer.m_transferId, ++transferId);
        EXPECT_EQ(offer.m_owner, kAlice);
        EXPECT_EQ(offer.m_size, size);

        bob.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("saved.gif")));
        // The offerer counts as awaited from the accept until the data has come.
        EXPECT_EQ(bob.AwaitingMember(), kAlice);
        bus.Deliver();
        ASSERT_EQ(bob.received.size(), transferId) << size;
        EXPECT_TRUE(bob.received.back() == bytes) << size;
        EXPECT_EQ(bob.receivedPaths.back(), folder.path("saved.gif"))
            << "the receiver's own path, not the offer's";
        EXPECT_EQ(bob.AwaitingMember(), 0u);
        EXPECT_EQ(bob.OpenTransfers(), 0u);
        EXPECT_EQ(alice.OpenTransfers(), 0u);
        EXPECT_EQ(alice.OutstandingOffers(), 0);
    }
    EXPECT_TRUE(alice.errors.empty());
    EXPECT_TRUE(bob.errors.empty());
}

TEST_F(TransferProtocolTest, OffererAnswersEachFailureWithItsCode)
{
    enum class Spoil
    {
        Delete,
        Grow,
        AcceptTwice,
        Unreadable
    };
    struct Case
    {
        const char* what;
        Spoil spoil;
        uint8_t code;
        // An offer whose file can't be sent stays open, while one that was sent is gone. That is
        // why the second accept in the last case finds nothing and is answered as withdrawn.
        bool entryKept; // on the offering side
    };
    const Case cases[] = {
        {"file gone", Spoil::Delete, XFER_ERR_UNREADABLE, true},
        {"file not readable", Spoil::Unreadable, XFER_ERR_UNREADABLE, true},
        {"file changed size", Spoil::Grow, XFER_ERR_CHANGED, true},
        {"offer already sent once", Spoil::AcceptTwice, XFER_ERR_WITHDRAWN, false},
    };
    for (const Case& c : cases) {
        // A bus and engines for each case keep the ids starting at 1 and the counts at zero,
        // whatever the case before left open.
        TransferBus lane;
        BusEngine offerer(lane, kAlice), receiver(lane, kBob);
        lane.Join(kAlice, offerer);
        lane.Join(kBob, receiver);
        std::string path = folder.write(std::string("f-") + c.what, "12345");
        offerer.SendOffer(kBob, FileAt(path, 5));
        lane.Deliver();
        CTransferFile offer = receiver.offers.back().second;
        if (c.spoil == Spoil::Delete)
            std::filesystem::remove(path);
        // Six bytes now stand where five were offered.
        if (c.spoil == Spoil::Grow)
            folder.write(std::string("f-") + c.what, "123456");
        if (c.spoil == Spoil::Unreadable && ::geteuid() != 0)
            ::chmod(path.c_str(), 0);
        // Permission bits don't stop root, so a directory takes the file's place: the path exists,
        // but can't be read as a file.
        if (c.spoil == Spoil::Unreadable && ::geteuid() == 0)
            std::filesystem::remove(path), std::filesystem::create_directory(path); // root reads anything
        if (c.spoil == Spoil::AcceptTwice) {
            receiver.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("first")));
            lane.Deliver();
        }
        receiver.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("copy")));
        lane.Deliver();
        // Also holds for the double accept, where the first one delivers the file without an error
        // and only the second is refused.
        ASSERT_EQ(receiver.errors.size(), 1u) << c.what;
        EXPECT_EQ(receiver.errors[0].code, c.code) << c.what;
        EXPECT_EQ(receiver.errors[0].scope, Scope::Transfer) << c.what << ": the awaited offerer's report";
        EXPECT_EQ(receiver.OpenTransfers(), 0u) << c.what;
        EXPECT_EQ(offerer.OpenTransfers(), c.entryKept ? 1u : 0u) << c.what;
        EXPECT_EQ(offerer.OutstandingOffers(), c.entryKept ? 1 : 0) << c.what;
    }
}

TEST_F(TransferProtocolTest, OnlyTheMemberOfferedToMayAcceptAndOnlyTheOffererMaySendData)
{
    CTransferFile offer = Offer("hello");

    // Eve guesses the id and owner: refused, and Alice's offer stays for Bob.
    eve.SendAccept(kAlice, "Alice", Accepted(offer, "/tmp/eve"));
    bus.Deliver();
    // Alice checks who the offer was made to, so knowing the right id and owner doesn't help Eve.
    ASSERT_EQ(eve.errors.size(), 1u);
    EXPECT_EQ(eve.errors[0].code, XFER_ERR_WITHDRAWN);
    EXPECT_EQ(alice.OutstandingOffers(), 1);

    // Bob accepts; before Alice's data, Eve sends data and an error for the same transfer.
    bob.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("got")));
    // The accept is held back, so Alice has sent nothing when Eve's packets reach Bob. It is
    // posted again further down to let the real transfer finish.
    Bytes accept = bus.queue.back().block;
    bus.queue.clear();
    // Id, owner, name, size and blob length all match what Bob accepted. Only the sender is wrong,
    // so nothing but the check of the sender can turn this packet away.
    bus.Post(kEve, kBob,
             Packet({{6, 1, 2},
                     U32(1),
                     U32(kAlice),
                     {0, 5},
                     {'a', '.', 'g', 'i', 'f'},
                     U32(5),
                     U32(5),
                     {'e', 'v', 'i', 'l', '!'}}));
    bus.Post(kEve, kBob, Packet({{6, 1, 3, 5}, U32(1), U32(kAlice), {0, 0}, U32(5)}));
    bus.Deliver();
    EXPECT_TRUE(bob.received.empty());
    EXPECT_TRUE(bob.errors.empty()) << "a stranger's report changes nothing";
    EXPECT_EQ(bob.OpenTransfers(), 1u);

    bus.Post(kBob, kAlice, accept);
    bus.Deliver();
    EXPECT_EQ(bob.received, std::vector<std::string>{"hello"});
    EXPECT_EQ(bob.OpenTransfers(), 0u);
}

TEST_F(TransferProtocolTest, OwnersDataOfAnotherLengthIsAProtocolErrorAndEndsTheTransfer)
{
    CTransferFile offer = Offer("hello");
    bob.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("got")));
    // Bob's accept is thrown away so that Alice doesn't answer it with the real data.
    bus.queue.clear();
    // The packet is well formed in itself: the blob announces 4 bytes and has 4. It fails because
    // the accepted size is 5.
    bus.Post(kAlice, kBob,
             Packet({{6, 1, 2},
                     U32(1),
                     U32(kAlice),
                     {0, 5},
                     {'a', '.', 'g', 'i', 'f'},
                     U32(5),
                     U32(4),
                     {'h', 'e', 'l', 'l'}}));
    bus.Deliver();
    EXPECT_TRUE(bob.received.empty());
    ASSERT_EQ(bob.errors.size(), 1u);
    EXPECT_EQ(bob.errors[0].code, XFER_ERR_PROTOCOL);
    EXPECT_EQ(bob.errors[0].scope, Scope::Transfer);
    EXPECT_EQ(bob.OpenTransfers(), 0u);

    // Data for nothing open is reported as unsolicited, each time.
    bus.Post(kAlice, kBob, Packet({{6, 1, 2}, U32(7), U32(kAlice), {0, 0}, U32(0), U32(0)}));
    bus.Deliver();
    ASSERT_EQ(bob.errors.size(), 2u);
    EXPECT_EQ(bob.errors[1].scope, Scope::Unsolicited);
}

TEST_F(TransferProtocolTest, ErrorReportsActOnlyFromTheTransfersCounterpart)
{
    struct Case
    {
        const char* what;
        uint32_t from;
        uint32_t to;
        bool acted;
    };
    // Alice has an offer out to Bob, and Bob has accepted it.
    const Case cases[] = {
        {"stranger to the offerer", kEve, kAlice, false},
        {"stranger to the receiver", kEve, kBob, false},
        {"receiver to the offerer", kBob, kAlice, true},
        {"offerer to the receiver", kAlice, kBob, true},
    };
    for (const Case& c : cases) {
        TransferBus lane;
        BusEngine offerer(lane, kAlice), receiver(lane, kBob);
        lane.Join(kAlice, offerer);
        lane.Join(kBob, receiver);
        offerer.SendOffer(kBob, FileAt(folder.write("e.gif", "x"), 1));
        lane.Deliver();
        receiver.SendAccept(kAlice, "Alice", Accepted(receiver.offers.back().second, folder.path("e-copy")));
        // Both sides now hold an entry for transfer 1, the offerer its offer and the receiver its
        // accept, and no packet is left that could close either. One forged report can then be
        // tried on whichever side the case names.
        lane.queue.clear();
        BusEngine& target = c.to == kAlice ? offerer : receiver;
        target.HandlePacket(
            c.from, "someone",
            TmblBuffer(uint32_t(Packet({{6, 1, 3, 4}, U32(1), U32(kAlice), {0, 0}, U32(1)}).size()),
                       Packet({{6, 1, 3, 4}, U32(1), U32(kAlice), {0, 0}, U32(1)}).data(), true));
        EXPECT_EQ(target.errors.size(), c.acted ? 1u : 0u) << c.what;
        // A report from the counterpart closes the entry on either side, the offer included. This
        // differs from an offerer that finds the failure itself, whose offer stays open.
        EXPECT_EQ(target.OpenTransfers(), c.acted ? 0u : 1u) << c.what;
        if (c.acted) {
            EXPECT_EQ(target.errors[0].code, XFER_ERR_CHANGED) << c.what;
            EXPECT_EQ(target.errors[0].transferId, 1u) << c.what;
        }
        EXPECT_TRUE(lane.queue.empty()) << c.what << ": an error is never answered";
    }
}

TEST_F(TransferProtocolTest, RefusalWithAnEmptyHeaderConcernsTheAwaitedFileOnly)
{
    CTransferFile offer = Offer("x");
    bob.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("got")));
    bus.queue.clear();
    const Bytes busy = {6, 1, 3, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // With id 0 and owner 0 a refusal can be matched only by its sender. Eve's comes first, while
    // Bob still waits for Alice, and is reported as unsolicited without ending the transfer;
    // Alice's then ends it.
    bus.Post(kEve, kBob, busy);
    bus.Post(kAlice, kBob, busy);
    bus.Deliver();
    ASSERT_EQ(bob.errors.size(), 2u);
    EXPECT_EQ(bob.errors[0].scope, Scope::Unsolicited);
    EXPECT_EQ(bob.errors[1].scope, Scope::Transfer);
    EXPECT_EQ(bob.errors[1].code, XFER_ERR_BUSY);
    EXPECT_EQ(bob.OpenTransfers(), 0u);
    EXPECT_EQ(bob.AwaitingMember(), 0u);
}

TEST_F(TransferProtocolTest, OldestOwnOfferIsEvictedAndTheCountFollowsTheList)
{
    struct Case
    {
        int offers;
        bool withAccepted; // an accepted offer of Eve sits first in the list
        // Only the engine's own offers count here and towards the limit of 50, while open also
        // includes the accepted offer of Eve. With 51 offers and hers, the first own offer goes,
        // which leaves 50 outstanding and 51 open.
        int outstanding;
        uint32_t open;
        bool firstOfferKept;
    };
    const Case cases[] = {
        {1, false, 1, 1, true},    {50, false, 50, 50, true}, {51, false, 50, 50, false},
        {51, true, 50, 51, false}, {60, true, 50, 51, false},
    };
    for (const Case& c : cases) {
        TransferBus lane;
        BusEngine engine(lane, kAlice);
        if (c.withAccepted) {
            CTransferFile theirs;
            // The same id as the engine's own first offer, on purpose: entries are told apart by
            // id and owner together, so evicting one must leave the other alone.
            theirs.m_transferId = 1;
            theirs.m_owner = kEve;
            engine.SendAccept(kEve, "Eve", theirs);
        }
        for (int i = 0; i < c.offers; ++i)
            engine.SendOffer(kBob, FileAt("f" + std::to_string(i), 1));
        EXPECT_EQ(engine.OutstandingOffers(), c.outstanding) << c.offers;
        EXPECT_EQ(engine.OpenTransfers(), c.open) << c.offers;
        EXPECT_EQ(engine.FindSession(1, kAlice) != nullptr, c.firstOfferKept) << c.offers;
        if (c.withAccepted) {
            EXPECT_NE(engine.FindSession(1, kEve), nullptr)
                << c.offers << ": an open receive is never evicted";
        }
        // The pushed-out offer's accept is answered as withdrawn.
        engine.HandlePacket(
            kBob, "Bob",
            TmblBuffer(uint32_t(Packet({{6, 1, 1}, U32(1), U32(kAlice), {0, 0}, U32(1)}).size()),
                       Packet({{6, 1, 1}, U32(1), U32(kAlice), {0, 0}, U32(1)}).data(), true));
        ASSERT_FALSE(lane.queue.empty());
        // Byte 3 of an error packet is its code. The offered files were never written to disk, so
        // an offer still in the list is answered as unreadable, and one pushed out as withdrawn.
        EXPECT_EQ(lane.queue.back().block[3], c.firstOfferKept ? XFER_ERR_UNREADABLE : XFER_ERR_WITHDRAWN)
            << c.offers;
    }
}

TEST_F(TransferProtocolTest, WhileTransfersAreOffOnlyDataForAnOpenTransferIsTaken)
{
    CTransferFile offer = Offer("data");
    bob.SendAccept(kAlice, "Alice", Accepted(offer, folder.path("got")));
    // Kept for the end of the test, where it is posted once the packets that must be ignored have
    // gone by.
    Bytes accept = bus.queue.back().block;
    bus.queue.clear();
    bob.off = true;
    alice.off = true;
    struct Case
    {
        const char* what;
        Bytes block;
        bool refused; // answered with busy and an empty header
    };
    const Case cases[] = {
        {"offer", Packet({{6, 1, 0}, kHeaderA, U32(3)}), true},
        {"accept", Packet({{6, 1, 1}, kHeaderA, U32(3)}), true},
        {"error", Packet({{6, 1, 3, 6}, U32(0), U32(0), {0, 0}, U32(0)}), false},
        {"unknown type", Packet({{6, 1, 7}}), false},
    };
    for (const Case& c : cases) {
        bus.Post(kAlice, kBob, c.block);
        bus.Deliver();
        // Deliver also passes on answers, so the last log entry tells whether Bob replied: it is
        // his refusal if he did and otherwise the packet posted here.
        ASSERT_EQ(bus.log.back().from, c.refused ? kBob : kAlice) << c.what;
        if (c.refused) {
            EXPECT_EQ(bus.log.back().block, (Bytes{6, 1, 3, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
                << c.what;
        }
    }
    // The one offer is the one made before transfers were switched off. The busy report came from
    // the member Bob is waiting for and would have ended the transfer had his side been on.
    EXPECT_TRUE(bob.offers.size() == 1 && bob.errors.empty()) << "nothing reaches the hooks while off";

    // Two members with transfers off do not answer each other's refusals.
    bus.Post(kBob, kAlice, Packet({{6, 1, 0}, kHeaderA, U32(3)}));
    // Two packets pass: the offer to Alice and her refusal to Bob. A third would mean that he
    // answered the refusal, and the two could go on like that without end.
    EXPECT_EQ(bus.Deliver(), 2);

    // Alice's own data, already on its way, still completes Bob's transfer.
    alice.off = false;
    bus.Post(kBob, kAlice, accept);
    bus.Deliver();
    EXPECT_EQ(bob.received, std::vector<std::string>{"data"});
}

} // namespace
} // namespace transfer::test
