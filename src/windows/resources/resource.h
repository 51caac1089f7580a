// Resource ids of the program, shared by the .rc and the code. Explorer shows the icon with the
// lowest id as the program's icon.
#pragma once

#define IDI_RUN_SQL_SCRIPT 1
#define IDI_LOGIN 2
