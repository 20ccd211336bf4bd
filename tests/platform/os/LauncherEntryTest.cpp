// The launcher entry's progress, read back from a private session bus of the test's own.
#include "platform/os/LauncherEntry.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

using namespace sprout;

namespace {

// Keeps every delivered Update signal in arrival order; messages are only appended while the event
// loop runs, which is why the test pumps processEvents before it reads Seen.
class TSignalRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QDBusMessage> Seen;
public slots:
    void Update(const QDBusMessage &message) { Seen.append(message); }
};

// A dbus-daemon on a socket in a scratch folder, for the life of the test.
class TPrivateBus
{
public:
    // Returns false when no dbus-daemon is on the PATH, and the test is then skipped; the socket
    // lives in a scratch folder so the test never talks to the user's own session bus.
    bool Start()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        const QString socket = sprouttest::MakeScratchDir(QStringLiteral("bus")) + QStringLiteral("/bus");
        // --nofork keeps the daemon as this QProcess so the destructor can stop it;
        // --print-address=1 makes it write its address to standard output.
        fProcess.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                QStringLiteral("--address=unix:path=") + socket});
        // Waits up to 5 s for the start and another 5 s for the address line.
        if (!fProcess.waitForStarted(5000) || !fProcess.waitForReadyRead(5000))
            return false;
        // The first output line is the address; it is trimmed of its newline, and an empty result
        // counts as a failed start.
        Address = QString::fromUtf8(fProcess.readLine()).trimmed();
        return !Address.isEmpty();
    }
    // Stops the daemon when the test's scope ends, waiting up to 5 s for it to exit.
    ~TPrivateBus()
    {
        fProcess.kill();
        fProcess.waitForFinished(5000);
    }
    QString Address;

private:
    QProcess fProcess;
};

} // namespace

TEST(LauncherEntry, ProgressGoesOutAsTheLauncherEntrySignalOfTheProgramsDesktopFile)
{
    TPrivateBus bus;
    if (!bus.Start())
        GTEST_SKIP() << "no dbus-daemon to start here";
    // Each connection gets its own name, so the listener and the sender are separate bus clients;
    // the names are released at the end of the test.
    QDBusConnection listener = QDBusConnection::connectToBus(bus.Address, QStringLiteral("listener"));
    QDBusConnection sender = QDBusConnection::connectToBus(bus.Address, QStringLiteral("sender"));
    ASSERT_TRUE(listener.isConnected() && sender.isConnected());
    TSignalRecorder recorder;
    // An empty service and an empty path match any sender and any object; only the interface and
    // the member filter the signals.
    ASSERT_TRUE(listener.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                 QStringLiteral("Update"), &recorder, SLOT(Update(QDBusMessage))));
    // The listener's match rule reaches the bus in its own time, and a signal sent before it is not delivered:
    // another program's progress goes out until the listener sees it.
    {
        // The probe announces a different desktop id, so its messages can be told apart from the
        // ones under test.
        TLauncherEntryProgress probe(sender, QStringLiteral("probe.desktop"));
        const QDeadlineTimer ready(5000);
        while (recorder.Seen.isEmpty() && !ready.hasExpired()) {
            probe.Show(0.5);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_FALSE(recorder.Seen.isEmpty()) << "the private bus delivers no signal";
    }
    // Reads Seen afresh on each call and drops the probe's messages by their first argument.
    const auto ours = [&recorder] {
        QList<QDBusMessage> seen;
        for (const QDBusMessage &m : recorder.Seen)
            if (m.arguments().value(0).toString() != QStringLiteral("application://probe.desktop"))
                seen.append(m);
        return seen;
    };
    {
        // Built without a name, the progress is expected to announce the program's own desktop id,
        // which is checked below.
        TLauncherEntryProgress progress(sender);
        progress.Show(0.0);
        progress.Show(0.25);
        progress.Show(7.0); // clamped
        progress.Hide();
        progress.Hide(); // once off, nothing more is sent
    }
    // Waits for the four expected messages; the extra 200 ms that follows gives any unwanted fifth
    // message time to arrive and fail the size check.
    const QDeadlineTimer deadline(5000);
    while (ours().size() < 4 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);

    // Show(0.0) is still visible; Hide is expected to send progress 0 with visibility off.
    const struct
    {
        double progress;
        bool visible;
    } expected[] = {{0.0, true}, {0.25, true}, {1.0, true}, {0.0, false}};
    const QList<QDBusMessage> seen = ours();
    ASSERT_EQ(seen.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QDBusMessage &m = seen[i];
        EXPECT_TRUE(m.path().startsWith(QStringLiteral("/com/canonical/unity/launcherentry/"))) << m.path().toStdString();
        const QList<QVariant> args = m.arguments();
        ASSERT_EQ(args.size(), 2);
        EXPECT_EQ(args[0].toString(), QStringLiteral("application://ProjectSproutholdV2.desktop"));
        // The property map arrives as a QDBusArgument, so qdbus_cast is needed to turn it into a
        // QVariantMap.
        const QVariantMap properties = qdbus_cast<QVariantMap>(args[1]);
        EXPECT_EQ(properties.value(QStringLiteral("progress")).toDouble(), expected[i].progress) << i;
        EXPECT_EQ(properties.value(QStringLiteral("progress-visible")).toBool(), expected[i].visible) << i;
        EXPECT_EQ(properties.size(), 2) << i;
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
}

// A connection to a socket that does not exist stays disconnected; the test passes if Show and
// Hide return without failing.
TEST(LauncherEntry, WithoutABusNothingHappens)
{
    QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
    ASSERT_FALSE(none.isConnected());
    TLauncherEntryProgress progress(none);
    progress.Show(0.5);
    progress.Hide();
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

#include "LauncherEntryTest.moc"
