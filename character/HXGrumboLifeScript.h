// The headless script's hand on the main character ("character <command>"):
//   damage <amount> <category>   a hit (category "-" for none)
//   action <jump|jumpToSide|salto|circle|lay|dance|run|walk <offset m>|stop>
//   effect <fire|smoke|fume|taser|toaster|laser|stop>
//   mood <0..5>   cry   say <category>
// An unknown command or a missing character logs one line and does nothing.
#pragma once

#include <string>

bool HXGrumboLifeScriptCommand(const std::string& command, int line);
