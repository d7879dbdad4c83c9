// The command line of the score server.
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

inline constexpr quint16 kDefaultScoreServerPort = 8932;
// Registrations one address may post per minute (also the burst it may send
// at once); 0 switches the limit off.
inline constexpr int kDefaultRegistrationsPerMinute = 10;

// Where the entries are kept.
struct DatabaseTarget {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString path; // SQLite file
    QString user; // PostgreSQL
    QString password;
    QString host;
    int port = 5432;
    QString name;
};

struct ServerOptions {
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = kDefaultScoreServerPort;
    DatabaseTarget database;
    int registrationsPerMinute = kDefaultRegistrationsPerMinute;
    // Requests from this address carry the player's address as the last
    // entry of X-Forwarded-For (a reverse proxy in front of the server).
    std::optional<QHostAddress> trustedProxy;
    // The browser version of the game served under /play/; none when empty.
    QString siteFolder;
    // The rankings show verified entries only (the pages' are still stored).
    bool verifiedOnly = false;
};

// "ADDR:PORT", "[V6ADDR]:PORT" or ":PORT".
bool parseListenAddress(const QString& text, QHostAddress& address, quint16& port);

// "postgresql://USER[:PASSWORD]@HOST[:PORT]/DB", "sqlite:PATH" or a plain
// file path. nullopt with `error` set when the text is none of these.
std::optional<DatabaseTarget> parseDatabaseUrl(const QString& text, QString& error);

// scores.sqlite in the user's data folder.
QString defaultDatabasePath();

// nullopt with `error` set on a bad option; --help and --version print and
// exit inside.
std::optional<ServerOptions> parseServerOptions(const QStringList& arguments, QString& error);

} // namespace tavrin
