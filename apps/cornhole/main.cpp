/*
 * Parses the command line, then runs the game or exits early.
 */
#include "GameOptions.h"
#include "GameProgram.h"

int main(int argc, char** argv) {
    GameOptions options;
    if (auto exitCode = ParseGameOptions(argc, argv, options))
        return *exitCode;
    return GameProgram(std::move(options)).Run();
}
