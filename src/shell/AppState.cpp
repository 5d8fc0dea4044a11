/*
 * Returns the one AppState, built on first use and kept until the program exits.
 */
#include "AppState.h"

namespace shell {

AppState &AppState::instance()
{
    static AppState state;
    return state;
}

}  // namespace shell
