#pragma once
// The settings every PostgreSQL session of the program starts with (libpq's "options"). A
// hand-written comparison connects with them too, so that both sides are planned alike.
namespace db {
extern const char* const kPostgresSessionOptions;
}
