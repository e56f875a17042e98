#pragma once

// The form factor the game lays its levels out for.
enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };
