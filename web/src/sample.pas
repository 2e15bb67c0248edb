procedure Execute (test: String);
var
e, f : Integer;
TempList : TStringList;

begin
TempList := TStringList.Create;
TempList.Clear;
 
For e := 0 to 10 Do
TempList.Add ('test');
 
For e := 0 to 10 Do
if e < 0 then TempList.Add ('test');
 
For e := 0 to 10 Do
if e < 0 then
TempList.Add ('test');
 
For e := 0 to 10 Do
begin
 if e < 0 then
begin
TempList.Add ('test');
end
else
begin
TempList.Add ('test');
end;
 
if e <0 then f := 4
else f:=5;
end;
end;
