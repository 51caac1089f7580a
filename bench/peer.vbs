' The natural hand-written alternative to RunSqlScript.exe, the peer of the benchmark's (c): the same
' script through the host's automation server from VBScript, cut at every ";" and executed piece by
' piece on the company's connection, going on past failures.
'
'   cscript //nologo peer.vbs <company file> <script>
'
' Prints "RUN <milliseconds of the pieces' loop> PIECES <count> FAILED <count>".
Option Explicit

Dim companyFile, scriptText, app, key, userName, password, company, pieces, piece, started, failed

companyFile = WScript.Arguments(0)
scriptText = CreateObject("Scripting.FileSystemObject").OpenTextFile(WScript.Arguments(1), 1).ReadAll
Set app = CreateObject("VOZuz4.Application")
app.BeginApplication
userName = ""
password = ""
key = app.OpenCompany(companyFile, "", userName, password)
Set company = app.company(key)

pieces = Split(scriptText, ";")
failed = 0
started = Timer
On Error Resume Next
For Each piece In pieces
    company.DAL.Connection.Execute piece
    If Err.Number <> 0 Then
        failed = failed + 1
        Err.Clear
    End If
Next
On Error GoTo 0
WScript.Echo "RUN " & CLng((Timer - started) * 1000) & " PIECES " & (UBound(pieces) + 1) & " FAILED " & failed

app.CloseCompany
Set company = Nothing
Set app = Nothing
