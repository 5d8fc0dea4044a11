#pragma once

namespace cli {

// Exit codes of every command.
enum ExitCode { Done = 0, Refused = 1, WrongUsage = 2, DatabaseOrFileError = 3 };

}  // namespace cli
