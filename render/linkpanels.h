// linkpanels.h - the chat window, the wait panel and the terminate panel of
// a link match, drawn into the view over the last frame.
#pragma once

void DrawChatWindow();
// The wait and terminate panels present the page themselves.
void DrawWaitPanel();
void DrawTerminatePanel();
