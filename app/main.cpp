/*
 * Hands the command line over and returns the result as exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) {
    return sw::app::Main(argc, argv);
}
