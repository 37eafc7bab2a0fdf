#pragma once

// True when the single settings row could be written twice (teszt 1, then 0).
bool TestDatabaseWritable();
