unit Shapes;

interface

uses
  SysUtils, Classes;

type
  TShapeKind = (skCircle, skSquare, skTriangle);

  TPoint2D = record
    X, Y: Double;
  end;

  TShape = class(TObject)
  private
    FName: string;
    FKind: TShapeKind;
  public
    constructor Create(const AName: string; AKind: TShapeKind);
    function Area: Double; virtual; abstract;
    property Name: string read FName;
  end;

const
  MaxShapes = 100;
  DefaultName = 'shape';

implementation

{ TShape }

constructor TShape.Create(const AName: string; AKind: TShapeKind);
begin
  inherited Create;
  FName := AName;
  FKind := AKind;
end;

function DescribeKind(Kind: TShapeKind): string;
begin
  case Kind of
    skCircle: Result := 'circle';
    skSquare: Result := 'square';
  else
    Result := 'triangle';
  end;
end;

procedure SortShapes(List: TList);
var
  I, J: Integer;
  Swapped: Boolean;
begin
  repeat
    Swapped := False;
    for I := 0 to List.Count - 2 do
    begin
      if TShape(List[I]).Area > TShape(List[I + 1]).Area then
      begin
        List.Exchange(I, I + 1);
        Swapped := True;
      end;
    end;
  until not Swapped;
end;

end.
