#pragma once
// The product lookups' search fragments (table 紙品搜尋片段): for each position of a product's code
// and name, the characters starting there, at most this many.
inline constexpr int kProductFragmentLength = 4;
