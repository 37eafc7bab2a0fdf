#pragma once

#include <cstdint>

// Sends the institution's transfer file to the collector as the attachment of
// one message, after the settings check and, with a login name set, the
// password prompt; shows every outcome itself.
void SendDataFileByMail(int32_t institutionId);
