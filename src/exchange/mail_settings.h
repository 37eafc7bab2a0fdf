#pragma once

#include <QString>

// The collector's mail server and mailboxes, from the settings row.
struct MailSettings {
    QString host; // smtp_kiszolgalo
    int port = 0; // smtp_port
    QString security; // smtp_tls: "nincs", "starttls" or "tls"
    QString fromAddress; // smtp_felado
    QString recipient; // smtp_cimzett
    QString user; // smtp_felhasznalo; empty: no login
};

// Reads the settings row; an empty host when it cannot be read.
MailSettings LoadMailSettings();

// True when a message can be sent with the settings: a host name or address,
// a port of 1 to 65535, a known security mode, and addresses (and a login
// name) that cannot break a mail header or an SMTP command. A login name
// needs TLS ("starttls" or "tls"): the password never travels in the clear.
bool MailSettingsUsable(const MailSettings& settings);
