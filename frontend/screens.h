// screens.h - the handlers of the front end's screens, one a screen id. The
// screen machine's table names them; a handler runs its screen's loop until
// the user leaves it, after naming the next screen.
#pragma once

void FE_RunPreviousScreen();
void FE_RunMainMenu();
void FE_RunTeamSelect();
void FE_RunStadiumSelect();
void FE_RunChoosePositions();
void FE_RunControllerSelect();
void FE_RunOptions();
void FE_RunLineupEditor();
void FE_RunPickBatters();
void FE_RunSeriesStandings();
void FE_RunPreGame();
void FE_RunSeriesSetup();
void FE_RunSeasonSetup();
void FE_RunSchedule();
void FE_RunStandings();
void FE_RunManagerMenu();
void FE_RunTeamInfo();
void FE_RunDerbySetup();
void FE_RunLeaders();
void FE_RunTrade();
void FE_RunPlayerInfo();
void FE_RunDerbyStandings();
void FE_RunDerbyResults();
void FE_RunCreatePlayer();
void FE_ModemConnect();
void FE_RunPlayoffTree();
void FE_RunPlayoffSetup();
