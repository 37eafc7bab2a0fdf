#pragma once

#include <atomic>
#include <cstdint>

// Sends the institution's transfer file to the collector as the attachment of
// one message, after the settings check and, with a login name set, the
// password prompt; shows every outcome itself. The send runs on a worker
// thread while this thread keeps handling events, so the windows stay
// responsive; setting `abort` ends it at once, without a message. When the
// program quits meanwhile, the send is aborted (and `abort` set) rather than
// waited for.
void SendDataFileByMail(int32_t institutionId, std::atomic<bool>* abort = nullptr);
