// The local sockets under the hand-over: what a listener leaves at its name, and a round trip.
#include "platform/os/LocalSocket.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace sprout;

TEST(LocalSocket, AMessageGoesThereAndAnAnswerComesBack)
{
    const QString path = sprouttest::MakeScratchDir(QStringLiteral("sock")) + QStringLiteral("/a.sock");
    TLocalServer server;
    ASSERT_TRUE(server.Listen(path));
    EXPECT_EQ(server.Path(), path);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    QByteArray seen;
    bool sameUser = false;
    QObject::connect(&server, &TLocalServer::NewConnection, &server, [&](TLocalConnection *c) {
        sameUser = c->PeerIsSameUser();
        QObject::connect(c, &TLocalConnection::ReadyRead, c, [&, c] {
            if (c->Received().size() < 5)
                return;
            seen = c->Received();
            c->Send("pong");
            c->Close();
        });
    });
    // The client blocks only in its own calls; the server answers from the event loop in between.
    TLocalClient client;
    ASSERT_TRUE(client.Connect(path, 2000));
    EXPECT_TRUE(client.PeerIsSameUser());
    ASSERT_TRUE(client.Write("ping!", 2000));
    QElapsedTimer t;
    t.start();
    while (seen.isEmpty() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QByteArray reply;
    while (client.WaitForRead(&reply, 2000)) {
    }
    EXPECT_EQ(reply, "pong");
    EXPECT_EQ(seen, "ping!");
    EXPECT_TRUE(sameUser);

    // A second listener never takes the name of the first, and nobody listens where nothing is.
    TLocalServer second;
    EXPECT_FALSE(second.Listen(path));
    TLocalClient nobody;
    EXPECT_FALSE(nobody.Connect(path + QStringLiteral(".none"), 500));
}

TEST(LocalSocket, AClosingListenerRemovesOnlyItsOwnSocket)
{
    const QString path = sprouttest::MakeScratchDir(QStringLiteral("sock")) + QStringLiteral("/b.sock");
    {
        TLocalServer server;
        ASSERT_TRUE(server.Listen(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    // The name was taken over by another listener meanwhile: the first one leaves it alone.
    TLocalServer first;
    ASSERT_TRUE(first.Listen(path));
    ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
    TLocalServer second;
    ASSERT_TRUE(second.Listen(path));
    first.Close();
    EXPECT_FALSE(first.IsListening());
    EXPECT_TRUE(QFileInfo::exists(path));
    TLocalClient client;
    EXPECT_TRUE(client.Connect(path, 2000));
}
