#pragma once

#include <QString>

#include <cstdint>

// An institution or unit id as the user sees it: "000-00-00".
QString formatUnitId(int32_t id);
